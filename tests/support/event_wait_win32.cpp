#include "support/event_wait.h"

#include <windows.h>

namespace {

// Dispatches what is queued for this thread, then waits up to 5 ms for more.
void HandleQueuedEvents() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
}

}  // namespace

void HandleEventsFor(int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    while (GetTickCount64() < end) HandleQueuedEvents();
}

bool HandleEventsUntil(const std::function<bool()>& done, int ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
    while (!done()) {
        if (GetTickCount64() >= end) return false;
        HandleQueuedEvents();
    }
    return true;
}
