#include "platform/message_box.h"

#include "platform/application.h"
#include "platform/win32/dialog_frame_win32.h"

#include <windows.h>

namespace platform {

void ShowMessageBox(const std::string& text, MessageIcon icon) {
    Dialog* main = MainDialog();
    HWND owner = main ? win32::DialogHandle(*main) : nullptr;
    if (owner && !IsWindowVisible(owner)) owner = nullptr;
    HWND previous = GetForegroundWindow();
    const UINT type = MB_OK | (icon == MessageIcon::Warning ? MB_ICONWARNING : 0u);
    MessageBoxA(owner, text.c_str(), ApplicationTitle().c_str(), type);
    // The window that had the focus takes it back (the main window when none had it).
    HWND back = previous && IsWindowVisible(previous) ? previous : owner;
    if (back) SetForegroundWindow(back);
}

}  // namespace platform
