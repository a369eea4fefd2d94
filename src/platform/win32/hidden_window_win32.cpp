/*
 * Creates a message-only window and hands its messages from WM_TIMER upwards to the callback,
 * leaving the lower ones to the default procedure. The object's pointer is stored in the window
 * before the window's own procedure is set, because that procedure finds its object through the
 * pointer.
 */
#include "platform/win32/hidden_window_win32.h"

namespace platform {

namespace {

constexpr const char* kClassName = "TarnlightHiddenWindow";

bool RegisterClassOnce() {
    // Runs on the first call only: a failed registration is remembered and not tried again.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

HiddenWindow::HiddenWindow(Callback callback) : callback_(std::move(callback)) {
    if (!RegisterClassOnce()) return;
    window_ = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (window_ == nullptr) return;
    // The procedure is set after the creation messages, which have no one to go to.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
}

HiddenWindow::~HiddenWindow() {
    // Windows lets only the thread that created a window destroy it, so the object must end on
    // that thread.
    if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK HiddenWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HiddenWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self != nullptr && message >= WM_TIMER && message != WM_DESTROY && message != WM_NCDESTROY) {
        self->callback_(message, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform
