// Ctrl+C, Ctrl+Break and the closing console reach a console program as control events, on a
// thread of their own. Handled, they no longer end the process; the flags tell the waiting
// receiver, which looks at them between short waits (a console event cannot wake select).

#include "platform/stop_signals.h"

#include "platform/win32/stop_flag_win32.h"

#include <windows.h>

#include <atomic>

namespace platform {

namespace {

std::atomic<bool> stopRequested{false};
std::atomic<bool> stopPending{false};

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        stopRequested = true;
        stopPending = true;
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

Status HoldStopSignals() {
    if (!SetConsoleCtrlHandler(OnConsoleEvent, TRUE)) return Error{static_cast<int>(GetLastError())};
    return {};
}

bool StopRequested() { return stopRequested; }

bool TakeStopRequest() { return stopPending.exchange(false); }

}  // namespace platform
