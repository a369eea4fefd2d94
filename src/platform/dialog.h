#pragma once
// A dialog built from a registered template (resources.h). Controls are created in template
// order, which is also the tab order. Every command of the window reaches OnCommand as
// (command id, notification): button clicks (Clicked), list selection changes made by the
// user (SelectionChanged), double clicks on a list entry and the Copy key on a list
// (DoubleClicked, CopyKey), menu items (Clicked), Enter (kCommandOk, or a click of the push
// button that has the focus) and Escape (kCommandCancel). The close box and Alt+F4 call
// OnClose. A right click, the Menu key or Shift+F10 on a control calls OnContextMenu.

#include "platform/result.h"
#include "platform/window.h"
#include "platform/window_styles.h"

#include <memory>
#include <string>

namespace platform {

// A point on the screen, in pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class Dialog {
public:
    explicit Dialog(int templateId);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Builds and shows the window, then runs OnInit. errors::kNotFound when the template (or
    // its menu) is not registered.
    Status Create();
    // Create() when not done yet, then a modal loop until End; gives End's result, or
    // Create's error.
    Result<int> RunModal();
    // Hides the window at once and ends the modal run once the current command has been
    // handled and every loop nested in it has returned.
    void End(int result);
    bool IsEnded() const;
    // The close message, as the close box sends it: OnClose runs unless the dialog has ended.
    void Close();
    // The value given to End.
    int EndResult() const;

    // Null when no control has the id (or before Create).
    Window* ControlById(int id) const;
    // The caption.
    void SetText(const std::string& text);
    std::string Text() const;
    // Sets the window's big or small icon from a registered icon group.
    void SetIcon(int iconId, bool big);

protected:
    // The framework's initialisation: calls BindControls. Returns true, and then the first
    // control in tab order gets the focus.
    virtual bool OnInit();
    virtual void BindControls() {}
    // Every command. The default ends the dialog with kCommandOk or kCommandCancel for those
    // two.
    virtual void OnCommand(int id, Notification code);
    // The close message. The default sends kCommandCancel.
    virtual void OnClose();
    // The user asked for a context menu on the control, to be shown at the point. True when
    // the dialog showed one; false leaves the control its own (an edit field's, say). The
    // default returns false.
    virtual bool OnContextMenu(int controlId, ScreenPoint at);

    // Pops up the first pop-up of a registered menu at the point and returns at once; the
    // item the user then chooses reaches OnCommand as (its command, Clicked). False when the menu
    // is not registered or the window does not exist.
    bool ShowPopupMenu(int menuId, ScreenPoint at);

    // BindControls helper: points the member at the control with the id (null when the
    // control is missing or of another kind).
    template <class Control>
    void BindControl(int id, Control*& member) const {
        member = dynamic_cast<Control*>(ControlById(id));
    }

private:
    struct Impl;
    friend struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
