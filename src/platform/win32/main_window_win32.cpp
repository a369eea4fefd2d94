#include "platform/win32/main_window_win32.h"

#include "platform/win32/main_window_handle_win32.h"
#include "platform/win32/window_template_win32.h"
#include "platform/win32/window_text_win32.h"
#include "ui/window_layout.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdint>
#include <vector>

namespace platform::win32 {

namespace {

using ui::ControlPart;

// The window's control ids, as the program has always had them. Exit is IDOK, the command
// Enter sends: Enter exits unless a button has the focus.
struct PartId {
    ControlPart part;
    int id;
};
constexpr PartId kControlIds[] = {
    {ControlPart::DeviceList, 1000}, {ControlPart::Address, 1001},    {ControlPart::Clear, 1002},
    {ControlPart::Info, 1004},       {ControlPart::HostName, 1005},   {ControlPart::Name, 1006},
    {ControlPart::Mac, 1007},        {ControlPart::Telnet, 1011},     {ControlPart::Ftp, 1013},
    {ControlPart::Ssh, 1014},        {ControlPart::RemoteDesk, 1015}, {ControlPart::Smb, 1016},
    {ControlPart::Sftp, 1017},       {ControlPart::Status, 1018},     {ControlPart::Exit, IDOK},
};
constexpr int kNoId = -1;

// The constructor hands this function to the template builder and Control looks ids up with it, so
// both sides rest on one table. A part absent from it gives kNoId.
int IdOf(ControlPart part) {
    for (const PartId& row : kControlIds)
        if (row.part == part) return row.id;
    return kNoId;
}

struct CommandId {
    ui::MenuCommand command;
    int id;
};
constexpr CommandId kMenuIds[] = {
    {ui::MenuCommand::Version, 32774},     {ui::MenuCommand::TargetUser, 32775},
    {ui::MenuCommand::CopyAddress, 32776}, {ui::MenuCommand::CopyMac, 32777},
    {ui::MenuCommand::CopyHostName, 32778}, {ui::MenuCommand::CopyCommand, 32779},
};

// Zero means that the command has no id of its own, as with a separator; no row uses it.
UINT_PTR MenuId(ui::MenuCommand command) {
    for (const CommandId& row : kMenuIds)
        if (row.command == command) return static_cast<UINT_PTR>(row.id);
    return 0;
}

// Ties a button to the action it asks for and, through a member pointer, to the flag that enables
// it, so OnCommand and OfferActions work from the same rows.
struct ActionButton {
    ui::Action action;
    ControlPart part;
    bool ui::OfferedActions::*offered;
};
constexpr ActionButton kActionButtons[] = {
    {ui::Action::Telnet, ControlPart::Telnet, &ui::OfferedActions::telnet},
    {ui::Action::Ftp, ControlPart::Ftp, &ui::OfferedActions::ftp},
    {ui::Action::Smb, ControlPart::Smb, &ui::OfferedActions::smb},
    {ui::Action::Ssh, ControlPart::Ssh, &ui::OfferedActions::ssh},
    {ui::Action::RemoteDesk, ControlPart::RemoteDesk, &ui::OfferedActions::remoteDesk},
    {ui::Action::Sftp, ControlPart::Sftp, &ui::OfferedActions::sftp},
};

// The parts whose context menu may be the copy menu: the list and the details panel.
constexpr ControlPart kDetailParts[] = {ControlPart::DeviceList, ControlPart::Address, ControlPart::Mac,
                                        ControlPart::HostName,   ControlPart::Info,    ControlPart::Name};

// IDR_MAINFRAME of the program's resources (ui/tarnlight.rc).
constexpr int kIconGroup = 128;

HMENU PopupOf(const ui::MenuLayout& layout) {
    HMENU menu = CreatePopupMenu();
    for (const ui::MenuItemLayout& item : layout.items)
        AppendMenuW(menu, MF_STRING, MenuId(item.command), WideText(item.text).c_str());
    return menu;
}

void SetMenuBar(HWND window, const std::vector<ui::MenuLayout>& menuBar) {
    HMENU bar = CreateMenu();
    for (const ui::MenuLayout& popup : menuBar)
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(PopupOf(popup)),
                    WideText(popup.title).c_str());
    SetMenu(window, bar);
}

// The client area as the layout gives it, below the menu bar: a window whose template named
// a menu would have been made that size.
void FitClientToLayout(HWND window, const ui::DialogRect& frame) {
    // The layout counts in dialog units, which MapDialogRect turns into pixels by the dialog's
    // font. AdjustWindowRectEx then adds the frame and, because of TRUE, a menu bar. It moves left
    // and top below zero, so the size is a difference: -8 to 808 makes a width of 816.
    RECT rect{0, 0, frame.width, frame.height};
    MapDialogRect(window, &rect);
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetIcons(HWND window) {
    for (const bool big : {true, false}) {
        const int size = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
        // LR_SHARED leaves the icon to the system, so nothing here has to destroy it.
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON, size,
                                 size, LR_DEFAULTCOLOR | LR_SHARED);
        if (icon)
            SendMessageW(window, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

// Called for each inner edit field of the address control, since the read-only message belongs to
// edit fields. Returning TRUE lets the enumeration go on to the next one.
BOOL CALLBACK MakeReadOnly(HWND field, LPARAM) {
    SendMessageW(field, EM_SETREADONLY, TRUE, 0);
    return TRUE;
}

std::wstring RowText(HWND list, int index) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

int CompareTexts(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

MainWindow::MainWindow(ui::MainViewEvents& events) : events_(events) {
    const std::vector<std::uint32_t> bytes = BuildWindowTemplate(ui::MainWindowLayout(), IdOf);
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                               nullptr, Procedure, reinterpret_cast<LPARAM>(this));
}

MainWindow::~MainWindow() {
    if (MainWindowHandle() == window_) SetMainWindowHandle(nullptr);
    if (window_) DestroyWindow(window_);
    if (copyMenu_) DestroyMenu(copyMenu_);
}

INT_PTR CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<MainWindow*>(lParam);
        self->window_ = window;
        self->OnInitDialog();
        return FALSE;  // Run gives the first tab stop the focus when it shows the window
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self) return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (!self->closed_) self->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:  // the close box, Alt+F4
        if (!self->closed_) self->events_.ExitAsked();
        return TRUE;
    default:
        return FALSE;
    }
}

void MainWindow::OnInitDialog() {
    const ui::WindowLayout& layout = ui::MainWindowLayout();
    SetMenuBar(window_, layout.menuBar);
    FitClientToLayout(window_, layout.frame);
    copyMenu_ = PopupOf(ui::BoardMenuLayout());
    SetIcons(window_);
    for (const ui::ControlLayout& control : layout.controls) {
        HWND item = Control(control.part);
        if (!item) continue;
        // A dialog template has no field for these.
        if (control.maxLength > 0) SendMessageW(item, EM_LIMITTEXT, static_cast<WPARAM>(control.maxLength), 0);
        if (control.kind == ui::ControlKind::AddressField && control.readOnly)
            EnumChildWindows(item, MakeReadOnly, 0);
    }
    const auto self = reinterpret_cast<DWORD_PTR>(this);
    for (ControlPart part : kDetailParts) {
        HWND item = Control(part);
        if (!item) continue;
        SetWindowSubclass(item, DetailProcedure, kSubclassId, self);
        // The address field's own fields get the right click, not the field.
        for (HWND field = GetWindow(item, GW_CHILD); field; field = GetWindow(field, GW_HWNDNEXT))
            SetWindowSubclass(field, DetailProcedure, kSubclassId, self);
    }
    OfferActions({});
    SetMainWindowHandle(window_);
}

void MainWindow::OnCommand(int id, WORD code) {
    if (id == IDCANCEL || id == IdOf(ControlPart::Exit)) {  // Escape; Exit and Enter
        events_.ExitAsked();
        return;
    }
    if (id == IdOf(ControlPart::DeviceList)) {
        if (code == LBN_SELCHANGE) OnChoice();
        if (code == LBN_DBLCLK) events_.BoardActivated();
        return;
    }
    if (code != BN_CLICKED) return;  // menu items come as 0 too
    if (id == IdOf(ControlPart::Clear)) {
        events_.ClearAsked();
        return;
    }
    for (const ActionButton& button : kActionButtons) {
        if (id == IdOf(button.part)) {
            events_.ActionAsked(button.action);
            return;
        }
    }
    for (const CommandId& row : kMenuIds)
        if (id == row.id) OnMenuCommand(row.command);
}

void MainWindow::OnMenuCommand(ui::MenuCommand command) {
    switch (command) {
    case ui::MenuCommand::TargetUser:
        events_.UserNameAsked();
        break;
    case ui::MenuCommand::Version:
        events_.VersionAsked();
        break;
    case ui::MenuCommand::CopyAddress:
        events_.CopyAsked(ui::CopyItem::Address);
        break;
    case ui::MenuCommand::CopyMac:
        events_.CopyAsked(ui::CopyItem::Mac);
        break;
    case ui::MenuCommand::CopyHostName:
        events_.CopyAsked(ui::CopyItem::HostName);
        break;
    case ui::MenuCommand::CopyCommand:
        events_.CopyAsked(ui::CopyItem::Command);
        break;
    default:
        break;
    }
}

void MainWindow::OnChoice() {
    HWND list = Control(ControlPart::DeviceList);
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) return;
    const LRESULT serial = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    events_.BoardChosen(discovery::BoardId{static_cast<std::uint64_t>(serial)});
}

LRESULT CALLBACK MainWindow::DetailProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self) {
    auto* window = reinterpret_cast<MainWindow*>(self);
    switch (message) {
    case WM_CONTEXTMENU:
        if (window->OfferCopyMenu(control, lParam)) return 0;
        break;
    case WM_KEYDOWN:  // Ctrl+C on the list
        if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0 && control == window->Control(ControlPart::DeviceList)) {
            if (!window->closed_) window->events_.CopyAsked(ui::CopyItem::Address);
            return 0;
        }
        break;
    case WM_CHAR:  // Ctrl+C's character: no type-ahead search in the list
        if (wParam == 3 && control == window->Control(ControlPart::DeviceList)) return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(control, DetailProcedure, kSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

bool MainWindow::OfferCopyMenu(HWND control, LPARAM at) {
    if (closed_ || !events_.CopyMenuAsked()) return false;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {  // from the keyboard: at the control
        RECT rect{};
        GetWindowRect(control, &rect);
        point = POINT{rect.left + 8, rect.top + 8};
    }
    // The chosen item comes back as WM_COMMAND, as a menu bar's would.
    TrackPopupMenu(copyMenu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, window_,
                   nullptr);
    return true;
}

// Null without a window or when the dialog has no such control, so a caller that needs the handle
// has to check it.
HWND MainWindow::Control(ControlPart part) const { return window_ ? GetDlgItem(window_, IdOf(part)) : nullptr; }

void MainWindow::Run() {
    const bool first = !ran_;
    ran_ = true;
    if (!window_ || closed_ || !first) return;
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    if (HWND firstStop = GetNextDlgTabItem(window_, nullptr, FALSE)) SetFocus(firstStop);
    MSG message;
    // Close ends the loop once the message that called it (and every loop nested in its
    // handling) has returned here.
    while (!closed_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {  // the program is quitting: the loops outside must see it too
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (IsDialogMessageW(window_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    ShowWindow(window_, SW_HIDE);
}

// Only marks and hides the window. It may be called from within one of the window's own messages,
// so the destruction is left to the destructor. Further calls do nothing.
void MainWindow::Close() {
    if (closed_) return;
    closed_ = true;
    if (!window_) return;
    ShowWindow(window_, SW_HIDE);
    PostMessageW(window_, WM_NULL, 0, 0);  // the loop looks again even if nothing else comes
}

void MainWindow::SetTitle(const std::string& title) { SetWindowText8(window_, title); }

void MainWindow::ShowBoards(const std::vector<ui::BoardRow>& rows) {
    for (const ui::BoardRow& row : rows) AddBoard(row.board, row.hostName);
}

void MainWindow::RemoveBoards(const std::vector<discovery::BoardId>&) {}
void MainWindow::FilterBoards(const std::vector<discovery::BoardId>&) {}
void MainWindow::ShowUserActions(const std::vector<std::string>&) {}
void MainWindow::ShowRememberBoards(bool) {}
std::optional<ui::ExportChoice> MainWindow::AskExportFile() { return std::nullopt; }
ui::WindowSize MainWindow::Size() const { return {}; }
void MainWindow::RestoreSize(const ui::WindowSize&) {}

void MainWindow::AddBoard(discovery::BoardId board, const std::string& text) {
    static_assert(sizeof(LPARAM) >= sizeof board.serial, "a row's item data holds its board's serial");
    HWND list = Control(ControlPart::DeviceList);
    const std::wstring wide = WideText(text);
    const LRESULT row = SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(InsertionPoint(wide)),
                                     reinterpret_cast<LPARAM>(wide.c_str()));
    if (row >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(board.serial));
}

// After the last row that is not greater: equal texts keep their order of arrival, which the
// list box's own sorted insert does not promise. The list keeps the chosen row on its board.
int MainWindow::InsertionPoint(const std::wstring& text) const {
    HWND list = Control(ControlPart::DeviceList);
    int low = 0;
    int high = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareTexts(text, RowText(list, middle)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void MainWindow::ClearBoards() { SendMessageW(Control(ControlPart::DeviceList), LB_RESETCONTENT, 0, 0); }

void MainWindow::ShowDetails(const ui::BoardDetails& details) {
    HWND address = Control(ControlPart::Address);
    if (details.address)
        SendMessageW(address, IPM_SETADDRESS, 0, static_cast<LPARAM>(*details.address));
    else
        SendMessageW(address, IPM_CLEARADDRESS, 0, 0);
    SetWindowText8(Control(ControlPart::Mac), details.mac);
    SetWindowText8(Control(ControlPart::HostName), details.hostName);
    SetWindowText8(Control(ControlPart::Info), details.info);
    SetWindowText8(Control(ControlPart::Name), details.name);
}

void MainWindow::OfferActions(const ui::OfferedActions& actions) {
    for (const ActionButton& row : kActionButtons) {
        HWND button = Control(row.part);
        const bool offered = actions.*row.offered;
        // A button that goes with the focus passes it on first: a disabled window with the
        // focus would leave the keyboard reaching nothing.
        if (!offered && button && GetFocus() == button) SendMessageW(window_, WM_NEXTDLGCTL, 0, FALSE);
        EnableWindow(button, offered);
    }
}

void MainWindow::ShowStatus(const std::string& text) { SetWindowText8(Control(ControlPart::Status), text); }

}  // namespace platform::win32
