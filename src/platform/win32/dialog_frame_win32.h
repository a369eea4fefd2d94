#pragma once
// The window of a dialog: built by the dialog manager from a template, its controls wrapped,
// its messages turned into the layer's calls. Dialog and RunDialog both use it, one modeless
// with a loop of its own, the other through the dialog manager's modal loop.

#include "platform/dialog.h"
#include "platform/dialog_template.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>

namespace platform::win32 {

struct FrameCalls {
    std::function<bool()> init;  // once the controls exist; true: the first tab stop gets the focus
    std::function<void(int, Notification)> command;
    std::function<void()> close;
    std::function<bool(int, ScreenPoint)> contextMenu;  // may be empty: never handled
};

class DialogFrame {
public:
    DialogFrame(const DialogTemplate& dialog, const MenuTemplate* menu, FrameCalls calls);
    ~DialogFrame();
    DialogFrame(const DialogFrame&) = delete;
    DialogFrame& operator=(const DialogFrame&) = delete;

    // A modeless window, hidden; init has run. False when the window could not be made.
    bool CreateModeless();
    // The dialog manager's modal loop, no owner; init runs inside. Returns when EndModal is
    // called.
    void RunModal();
    void EndModal();

    HWND Handle() const { return window_; }
    Window* Control(int id) const;
    // Shows the window, activates it and, when asked, focuses the first tab stop.
    void Show(bool focusFirst);
    void Hide();
    void PopupMenu(const MenuPopupTemplate& popup, ScreenPoint at);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnCommand(WPARAM wParam, LPARAM lParam);
    bool OnContextMenu(HWND control, LPARAM at);

    const DialogTemplate& dialog_;
    const MenuTemplate* menu_;
    FrameCalls calls_;
    HWND window_ = nullptr;
    bool modal_ = false;
    std::map<int, std::unique_ptr<Window>> controls_;
    std::map<int, ControlKind> kinds_;
};

// The focus back to the main dialog's window, once a window of ours has closed: without a
// window manager it would otherwise fall nowhere and the keyboard would stop reaching us.
void ReturnFocusToMainDialog();

// The window of a created dialog, or null.
HWND DialogHandle(const Dialog& dialog);

}  // namespace platform::win32
