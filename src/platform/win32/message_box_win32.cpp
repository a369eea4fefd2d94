#include "platform/message_box.h"

#include "platform/application.h"
#include "platform/win32/dialog_frame_win32.h"

#include <windows.h>

namespace platform {

namespace {

int RunBox(const std::string& text, UINT type) {
    Dialog* main = MainDialog();
    HWND owner = main ? win32::DialogHandle(*main) : nullptr;
    if (owner && !IsWindowVisible(owner)) owner = nullptr;
    HWND previous = GetForegroundWindow();
    const int answer = MessageBoxA(owner, text.c_str(), ApplicationTitle().c_str(), type);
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
