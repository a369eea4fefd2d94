/*
 * Converts a time to local calendar fields, zeroed on failure.
 */
#include "platform/local_time.h"

namespace platform {

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    if (localtime_s(&local, &time) != 0) return {};
    return local;
}

}  // namespace platform
