#pragma once
// Handler-driven dialogs: a template run modally by a handler object, with no owner window,
// so the program's other windows stay usable while it is open.

#include "platform/result.h"
#include "platform/window_styles.h"

#include <cstdint>
#include <string>

namespace platform {

// The running dialog, as its handler sees it.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    // 8-bit text in the user's locale encoding.
    virtual void SetItemText(int id, const std::string& text) = 0;
    // Copies at most capacity - 1 UTF-16 units of the control's text and a terminating zero;
    // returns the number of units copied without the zero.
    virtual int CopyItemText(int id, char16_t* buffer, int capacity) const = 0;
    // Ends the run with the result; commands that follow are dropped.
    virtual void End(std::intptr_t result) = 0;
};

class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    // Once the controls exist, before the window shows. True: the first tab stop gets the
    // focus.
    virtual bool OnInit(DialogWindow& dialog) = 0;
    // Every command: OK or Enter (kCommandOk), Cancel, Escape or the close box
    // (kCommandCancel), and the controls' notifications.
    virtual void OnCommand(DialogWindow& dialog, int id, Notification code) = 0;
};

// Runs the dialog until the handler ends it; gives the value passed to End, or
// errors::kNotFound when the template (or its menu) is not registered.
Result<std::intptr_t> RunDialog(int templateId, DialogHandler& handler);

}  // namespace platform
