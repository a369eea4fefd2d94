#include "platform/win32/readable_wait_win32.h"

#include "platform/open_loop.h"
#include "platform/program_end.h"

namespace platform::win32 {

namespace {
// Everything but input: keyboard and mouse messages wait in the queue.
constexpr DWORD kWakeMask = QS_PAINT | QS_TIMER | QS_POSTMESSAGE | QS_SENDMESSAGE;
constexpr UINT kRemove = PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
}  // namespace

bool WaitUntilSignalled(HANDLE handle) {
    if (IsEnding()) return false;
    // A message of no meaning wakes the wait up to see that it was given up.
    const DWORD thread = GetCurrentThreadId();
    const OpenLoop open([thread] { PostThreadMessageW(thread, WM_NULL, 0, 0); });
    for (;;) {
        if (open.givenUp()) return false;
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, kWakeMask);
        if (woken != WAIT_OBJECT_0 + 1) return true;  // signalled, or the handle is no good
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, kRemove)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
                return true;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace platform::win32
