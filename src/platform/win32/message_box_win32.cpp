#include "platform/message_box.h"

#include "platform/application.h"
#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/win32/dialog_frame_win32.h"

#include <windows.h>

#include <cstdio>

namespace platform {

namespace {

// Closes the thread's open message boxes: the dialog-class windows captioned with the
// application title (the program's own dialogs carry other titles).
BOOL CALLBACK CloseIfMessageBox(HWND window, LPARAM) {
    char className[16] = {};
    char caption[256] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    if (std::string(className) == "#32770" && ApplicationTitle() == caption)
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

}  // namespace

void ShowMessageBox(const std::string& text, MessageIcon icon) {
    if (IsEnding()) {
        // The window is gone: a box now would stand alone and hold the end up.
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle().c_str(), text.c_str());
        return;
    }
    Dialog* main = MainDialog();
    HWND owner = main ? win32::DialogHandle(*main) : nullptr;
    if (owner && !IsWindowVisible(owner)) owner = nullptr;
    HWND previous = GetForegroundWindow();
    const UINT type = MB_OK | (icon == MessageIcon::Warning ? MB_ICONWARNING : 0u);
    const DWORD thread = GetCurrentThreadId();
    const OpenLoop open([thread] { EnumThreadWindows(thread, CloseIfMessageBox, 0); });
    MessageBoxA(owner, text.c_str(), ApplicationTitle().c_str(), type);
    if (open.givenUp()) return;
    // The window that had the focus takes it back (the main window when none had it).
    HWND back = previous && IsWindowVisible(previous) ? previous : owner;
    if (back) SetForegroundWindow(back);
}

}  // namespace platform
