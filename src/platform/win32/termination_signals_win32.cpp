// Ctrl+C, Ctrl+Break and a closing console arrive as console control events on a thread of the
// system's; the handler is posted to the hidden window of the thread that made the object, so
// it runs on the user-interface thread between other events.

#include "platform/termination_signals.h"

#include "platform/win32/hidden_window_win32.h"

#include <atomic>

namespace platform {

namespace {

constexpr UINT kTerminationMessage = WM_APP + 2;

std::atomic<HWND> target{nullptr};

BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    const HWND window = target;
    if (window == nullptr) return FALSE;
    PostMessageA(window, kTerminationMessage, 0, 0);
    return TRUE;
}

}  // namespace

struct TerminationSignals::Impl {
    explicit Impl(std::function<void()> onRequest)
        : handler(std::move(onRequest)), window([this](UINT message, WPARAM, LPARAM) {
              if (message == kTerminationMessage) handler();
          }) {}

    std::function<void()> handler;
    HiddenWindow window;
};

TerminationSignals::TerminationSignals(std::function<void()> handler)
    : impl_(std::make_unique<Impl>(std::move(handler))) {
    target = impl_->window.handle();
    // FIXME: a refused handler leaves the default action; nothing the program can do about it.
    (void)SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TerminationSignals::~TerminationSignals() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    target = nullptr;
}

}  // namespace platform
