#pragma once
// Procedure-driven dialogs: a template run modally by a dialog procedure, with no owner
// window, so the program's other windows stay usable while it is open.

#include <cstdint>
#include <string>

namespace platform {

class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    // 8-bit text in the user's locale encoding.
    virtual void SetDlgItemText(int id, const std::string& text) = 0;
    // Copies at most capacity - 1 UTF-16 units of the control's text and a terminating zero;
    // returns the number of units copied without the zero.
    virtual int GetDlgItemTextW(int id, char16_t* buffer, int capacity) const = 0;
    virtual void EndDialog(std::intptr_t result) = 0;
};

// Called with WM_INITDIALOG (wParam 0, lParam the init parameter) once the controls exist,
// and with WM_COMMAND (wParam = command id | code << 16, lParam 0) for every command: OK
// or Enter (IDOK), Cancel, Escape or the close box (IDCANCEL), control notifications.
// Returns true when it handled the message.
using DialogProc = bool (*)(DialogWindow& dialog, int message, std::intptr_t wParam,
                            std::intptr_t lParam);

// Runs the dialog until the procedure ends it; returns the value given to EndDialog, or -1
// when the template is not registered.
std::intptr_t DialogBoxParam(int templateId, DialogProc proc, std::intptr_t initParam);

}  // namespace platform
