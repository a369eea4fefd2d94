/*
 * Keeps one error code per thread, zero until that thread sets it.
 */
#include "platform/last_error.h"

namespace platform {

namespace {
thread_local int lastError = 0;
}

int GetLastError() { return lastError; }
void SetLastError(int code) { lastError = code; }

}  // namespace platform
