#include "platform/message_box.h"

#include "platform/application.h"
#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/win32/main_window_handle_win32.h"

#include <windows.h>

#include <cstdio>

namespace platform {

namespace {

// Closes the thread's open message boxes: the dialog-class windows captioned with the
// application title (the program's own dialogs carry other titles). A box ends on any of the
// button commands, so a Yes/No box ends too, answered as neither Yes nor No.
BOOL CALLBACK CloseIfMessageBox(HWND window, LPARAM) {
    char className[16] = {};
    char caption[256] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    if (std::string(className) == "#32770" && ApplicationTitle() == caption)
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// The button pressed; 0 when the program's end closed the box or came first.
int RunBox(const std::string& text, UINT type) {
    if (IsEnding()) {
        // The window is gone: a box now would stand alone and hold the end up.
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle().c_str(), text.c_str());
        return 0;
    }
    // The main window owns the box while it is shown.
    HWND owner = win32::MainWindowHandle();
    if (owner && !IsWindowVisible(owner)) owner = nullptr;
    HWND previous = GetForegroundWindow();
    const DWORD thread = GetCurrentThreadId();
    const OpenLoop open([thread] { EnumThreadWindows(thread, CloseIfMessageBox, 0); });
    const int answer = MessageBoxA(owner, text.c_str(), ApplicationTitle().c_str(), type);
    if (open.givenUp()) return 0;
    // The window that had the focus takes it back (the main window when none had it).
    HWND back = previous && IsWindowVisible(previous) ? previous : owner;
    if (back) SetForegroundWindow(back);
    return answer;
}

}  // namespace

void ShowMessageBox(const std::string& text, MessageIcon icon) {
    RunBox(text, MB_OK | (icon == MessageIcon::Warning ? MB_ICONWARNING : 0u));
}

Answer AskQuestion(const std::string& text) {
    // MB_DEFBUTTON2: No is the default; a Yes/No box cannot be closed without an answer.
    return RunBox(text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES ? Answer::Yes
                                                                            : Answer::No;
}

}  // namespace platform
