/*
 * Runs one dialog window, modal or modeless, and turns its messages into the callbacks in
 * FrameCalls. Both ways of opening pass the frame itself as the creation parameter; Procedure
 * stores it in the window at WM_INITDIALOG and from then on hands messages to OnMessage. The
 * controls are wrapped before the init callback runs, so that callback can already look them up.
 * Who destroys the window depends on the mode: the dialog manager after a modal run, the
 * destructor otherwise.
 */
#include "platform/win32/dialog_frame_win32.h"

#include "platform/application.h"
#include "platform/win32/controls_win32.h"
#include "platform/win32/dialog_template_win32.h"
#include "platform/win32/menu_win32.h"

#include <windowsx.h>

namespace platform::win32 {

DialogFrame::DialogFrame(const DialogTemplate& dialog, const MenuTemplate* menu, FrameCalls calls)
    : dialog_(dialog), menu_(menu), calls_(std::move(calls)) {}

DialogFrame::~DialogFrame() {
    controls_.clear();  // the wrappers let go of their windows first
    if (window_ && !modal_) DestroyWindow(window_);
}

bool DialogFrame::CreateModeless() {
    const std::vector<std::uint32_t> bytes = BuildDialogTemplate(dialog_);
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                               nullptr, Procedure, reinterpret_cast<LPARAM>(this));
    // Procedure fills in window_ during the call above, so the returned handle is not needed.
    return window_ != nullptr;
}

void DialogFrame::RunModal() {
    modal_ = true;
    const std::vector<std::uint32_t> bytes = BuildDialogTemplate(dialog_);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                            nullptr, Procedure, reinterpret_cast<LPARAM>(this));
    // The window is already destroyed here, so the wrappers and the handle must not outlive the
    // run.
    controls_.clear();
    window_ = nullptr;
}

void DialogFrame::EndModal() {
    if (!window_) return;
    // EndDialog only sets a flag that the modal loop acts on later, so the window is hidden by
    // hand.
    ShowWindow(window_, SW_HIDE);
    EndDialog(window_, 0);
}

Window* DialogFrame::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.get();
}

void DialogFrame::Show(bool focusFirst) {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    if (focusFirst) {
        if (HWND first = GetNextDlgTabItem(window_, nullptr, FALSE)) SetFocus(first);
    }
}

void DialogFrame::Hide() {
    if (window_ && IsWindowVisible(window_)) ShowWindow(window_, SW_HIDE);
}

void DialogFrame::PopupMenu(const MenuPopupTemplate& popup, ScreenPoint at) {
    HMENU menu = CreatePopup(popup);
    // The chosen item comes back as WM_COMMAND, as a menu bar's would.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
    DestroyMenu(menu);
}

INT_PTR CALLBACK DialogFrame::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* frame = reinterpret_cast<DialogFrame*>(lParam);
        // Set before OnMessage, because the init callback may already ask for the handle.
        frame->window_ = window;
        return frame->OnMessage(message, wParam, lParam);
    }
    auto* frame = reinterpret_cast<DialogFrame*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no frame stored and get the
    // default handling.
    return frame ? frame->OnMessage(message, wParam, lParam) : FALSE;
}

INT_PTR DialogFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        {
            const bool focusFirst = calls_.init && calls_.init();
            // A modal run leaves the focus to the dialog manager; a modeless one sets it in Show.
            return modal_ && focusFirst;
        }
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        return TRUE;
    case WM_CLOSE:
        if (calls_.close) calls_.close();
        // TRUE keeps the dialog manager from its own answer, a Cancel command; closing is left to
        // the callback.
        return TRUE;
    case WM_CONTEXTMENU:
        return OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
    default:
        return FALSE;
    }
}

void DialogFrame::OnInitDialog() {
    if (menu_) SetMenu(window_, CreateMenuBar(*menu_));
    for (const ControlTemplate& row : dialog_.controls) {
        // Rows with a negative id get no wrapper and cannot be found through Control.
        if (row.id < 0) continue;
        kinds_[row.id] = row.kind;
        if (HWND control = GetDlgItem(window_, row.id)) controls_[row.id] = MakeControl(row, control);
    }
}

void DialogFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (!calls_.command) return;
    auto kind = kinds_.find(id);
    // Menus, accelerators, and Enter or Escape with no control of that id.
    if (lParam == 0 || kind == kinds_.end()) {
        // The high word is 0 for a menu item and 1 for an accelerator; both count as a click, and
        // other codes are dropped.
        if (code == 0 || code == 1) calls_.command(id, Notification::Clicked);
        return;
    }
    if (const auto notification = NotificationOf(kind->second, code)) calls_.command(id, *notification);
}

bool DialogFrame::OnContextMenu(HWND control, LPARAM at) {
    if (!calls_.contextMenu || control == window_) return false;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {  // from the keyboard: at the control
        RECT rect{};
        GetWindowRect(control, &rect);
        point = POINT{rect.left + 8, rect.top + 8};
    }
    const bool shown = calls_.contextMenu(GetDlgCtrlID(control), ScreenPoint{point.x, point.y});
    // The dialog manager takes this as the message's result only when TRUE is returned; after
    // FALSE it handles the message itself.
    SetWindowLongPtrW(window_, DWLP_MSGRESULT, 0);
    return shown;
}

void ReturnFocusToMainDialog() {
    Dialog* main = MainDialog();
    HWND window = main ? DialogHandle(*main) : nullptr;
    if (window && IsWindowVisible(window)) SetForegroundWindow(window);
}

}  // namespace platform::win32
