#pragma once
// A message-only window of the calling thread: the target that Winsock's notifications,
// timers and posted requests need, delivered by the thread's message loop to one callback.

#include <windows.h>

#include <functional>

namespace platform {

class HiddenWindow {
public:
    using Callback = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

    explicit HiddenWindow(Callback callback);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    HWND handle() const { return window_; }  // null when the system refused a window

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Callback callback_;
    HWND window_ = nullptr;
};

}  // namespace platform
