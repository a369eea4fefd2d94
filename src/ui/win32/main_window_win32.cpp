#include "ui/win32/main_window_win32.h"

#include "platform/notifications.h"
#include "platform/text_conversion.h"
#include "platform/win32/main_window_handle_win32.h"
#include "ui/win32/window_template_win32.h"
#include "ui/win32/window_text_win32.h"
#include "ui/built_in_actions.h"
#include "ui/win32/window_layout_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <commdlg.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace ui::win32 {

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
    {ControlPart::Sftp, 1017},       {ControlPart::Status, 1018},     {ControlPart::Filter, 1019},
    {ControlPart::LastHeard, 1020},  {ControlPart::Conflict, 1021},   {ControlPart::Exit, IDOK},
    {ControlPart::Site, 1022},
};
constexpr int kNoId = -1;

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
    {ui::MenuCommand::Version, 32774},         {ui::MenuCommand::TargetUser, 32775},
    {ui::MenuCommand::CopyAddress, 32776},     {ui::MenuCommand::CopyMac, 32777},
    {ui::MenuCommand::CopyHostName, 32778},    {ui::MenuCommand::CopyCommand, 32779},
    {ui::MenuCommand::EditUserActions, 32780}, {ui::MenuCommand::RememberBoards, 32781},
    {ui::MenuCommand::Find, 32782},            {ui::MenuCommand::RemoveSilent, 32783},
    {ui::MenuCommand::Forget, 32784},          {ui::MenuCommand::SaveList, 32785},
    {ui::MenuCommand::Notify, 32786},          {ui::MenuCommand::BoardNotify, 32787},
    {ui::MenuCommand::EditNotes, 32790},
};
// The user's own actions: this id plus their index.
constexpr int kFirstUserActionId = 33000;
constexpr int kUserActionIds = 1000;
constexpr int kFirstSortId = kFirstUserActionId + kUserActionIds;  // Ctrl+1 to Ctrl+9

UINT_PTR MenuId(ui::MenuCommand command) {
    for (const CommandId& row : kMenuIds)
        if (row.command == command) return static_cast<UINT_PTR>(row.id);
    return 0;
}

// The parts whose context menu may be the board menu: the list and the details panel.
constexpr ControlPart kDetailParts[] = {ControlPart::DeviceList, ControlPart::Address,   ControlPart::Mac,
                                        ControlPart::HostName,   ControlPart::Info,      ControlPart::Name,
                                        ControlPart::Site,       ControlPart::LastHeard,
                                        ControlPart::Conflict};

// IDR_MAINFRAME of the program's resources (ui/tarnlight.rc).
constexpr int kIconGroup = 128;

std::wstring MenuText(const ui::MenuItemLayout& item) {
    std::wstring text = WideText(item.text);
    if (!item.shortcut.empty()) text += L'\t' + WideText(item.shortcut);
    return text;
}

// The client area as the layout gives it, below the menu bar: a window whose template named
// a menu would have been made that size.
void FitClientToLayout(HWND window, const ui::DialogRect& frame) {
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
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON, size,
                                 size, LR_DEFAULTCOLOR | LR_SHARED);
        if (icon)
            SendMessageW(window, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

BOOL CALLBACK MakeReadOnly(HWND field, LPARAM) {
    SendMessageW(field, EM_SETREADONLY, TRUE, 0);
    return TRUE;
}

constexpr UINT_PTR kSubclassId = 1;

RECT PlaceIn(HWND window, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// A control's edge as the window grows by delta from its layout size.
void Follow(ui::Follow follow, int delta, LONG& start, LONG& end) {
    if (follow == ui::Follow::Move) start += delta;
    if (follow != ui::Follow::Stay) end += delta;
    if (end < start) end = start;
}

}  // namespace

MainWindow::MainWindow(ui::MainViewEvents& events) : events_(events) {
    // The list view and the address field are common controls, registered before use.
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&classes);
    const std::vector<std::uint32_t> bytes = BuildWindowTemplate(ui::MainWindowLayout(), IdOf);
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                               nullptr, Procedure, reinterpret_cast<LPARAM>(this));
}

MainWindow::~MainWindow() {
    if (platform::win32::MainWindowHandle() == window_)
        platform::win32::SetMainWindowHandle(nullptr);
    if (window_) DestroyWindow(window_);  // the menu bar goes with it
    if (boardMenu_) DestroyMenu(boardMenu_);
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

INT_PTR CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<MainWindow*>(lParam);
        self->window_ = window;
        self->OnInitDialog();
        return FALSE;  // Run gives the layout's first control the focus when it shows the window
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!self) return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (!self->closed_) self->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        auto& notice = *reinterpret_cast<NMHDR*>(lParam);
        if (notice.hwndFrom != self->Control(ControlPart::DeviceList) &&
            notice.hwndFrom != ListView_GetHeader(self->Control(ControlPart::DeviceList)))
            return FALSE;
        SetWindowLongPtrW(window, DWLP_MSGRESULT, self->OnListNotice(notice));
        return TRUE;
    }
    case WM_GETMINMAXINFO: {
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        if (self->smallest_.cx > 0) limits.ptMinTrackSize = POINT{self->smallest_.cx, self->smallest_.cy};
        return TRUE;
    }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) self->FollowEdges();
        return FALSE;
    case WM_CLOSE:  // the close box, Alt+F4
        if (!self->closed_) self->events_.ExitAsked();
        return TRUE;
    default:
        return FALSE;
    }
}

void MainWindow::OnInitDialog() {
    const ui::WindowLayout& layout = ui::MainWindowLayout();
    HMENU bar = CreateMenu();
    for (const ui::MenuLayout& popup : layout.menuBar) {
        menuBarPopups_.push_back(CreatePopupMenu());
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menuBarPopups_.back()),
                    WideText(popup.title).c_str());
    }
    SetMenu(window_, bar);
    boardMenu_ = CreatePopupMenu();
    FillMenus();
    // Ctrl+F finds; Ctrl+1 to Ctrl+9 sort by a column, as a click on its heading does, since
    // the headings take no keyboard focus; Ctrl+Shift and a letter start a built-in action, as
    // its button does.
    std::vector<ACCEL> keys{{FCONTROL | FVIRTKEY, 'F', static_cast<WORD>(MenuId(ui::MenuCommand::Find))}};
    for (const ui::BuiltInAction& action : ui::BuiltInActions())
        keys.push_back(
            {FCONTROL | FSHIFT | FVIRTKEY, static_cast<WORD>(action.key), static_cast<WORD>(IdOf(action.part))});
    for (int column = 0; column < ui::kBoardColumnCount; ++column)
        keys.push_back({FCONTROL | FVIRTKEY, static_cast<WORD>('1' + column), static_cast<WORD>(kFirstSortId + column)});
    accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
    FitClientToLayout(window_, layout.frame);
    SetIcons(window_);

    RECT client{};
    GetClientRect(window_, &client);
    layoutClient_ = SIZE{client.right, client.bottom};
    RECT whole{};
    GetWindowRect(window_, &whole);
    smallest_ = SIZE{whole.right - whole.left, whole.bottom - whole.top};
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        controls_.push_back(child);
        layoutPlaces_.push_back(PlaceIn(window_, child));
    }

    for (const ui::ControlLayout& control : layout.controls) {
        HWND item = Control(control.part);
        if (!item) continue;
        // A dialog template has no field for these.
        if (control.maxLength > 0) SendMessageW(item, EM_LIMITTEXT, static_cast<WPARAM>(control.maxLength), 0);
        if (control.kind == ui::ControlKind::AddressField && control.readOnly)
            EnumChildWindows(item, MakeReadOnly, 0);
    }
    list_.Attach(Control(ControlPart::DeviceList));
    const auto self = reinterpret_cast<DWORD_PTR>(this);
    for (ControlPart part : kDetailParts) {
        HWND item = Control(part);
        if (!item) continue;
        SetWindowSubclass(item, DetailProcedure, kSubclassId, self);
        // The address field's own fields get the right click, not the field.
        if (part == ControlPart::Address)
            for (HWND field = GetWindow(item, GW_CHILD); field; field = GetWindow(field, GW_HWNDNEXT))
                SetWindowSubclass(field, DetailProcedure, kSubclassId, self);
    }
    OfferActions({});
    platform::win32::SetMainWindowHandle(window_);
}

void MainWindow::OnCommand(int id, WORD code) {
    HWND filter = Control(ControlPart::Filter);
    if (id == IDCANCEL) {  // Escape: a filter with text is emptied, else the program ends
        if (GetFocus() == filter && GetWindowTextLengthW(filter) > 0)
            SetWindowTextW(filter, L"");  // reported as the field's change
        else
            events_.ExitAsked();
        return;
    }
    // Exit and Enter; Enter in the filter chooses the first match and goes to the list.
    if (id == IdOf(ControlPart::Exit)) {
        if (GetFocus() == filter) {
            if (const auto board = list_.ChooseFirstShown()) events_.BoardChosen(*board);
            if (!closed_)
                SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(ControlPart::DeviceList)), TRUE);
        } else
            events_.ExitAsked();
        return;
    }
    if (id == IdOf(ControlPart::Filter)) {
        if (code == EN_CHANGE) events_.FilterChanged(WindowText8(filter));
        return;
    }
    if (code > 1) return;  // a menu item sends 0, an accelerator 1, a button's click 0
    if (id == IdOf(ControlPart::Clear)) {
        events_.ClearAsked();
        return;
    }
    for (const ui::BuiltInAction& action : ui::BuiltInActions()) {
        // The button, its menu item or its shortcut: only while it is offered.
        if (id == IdOf(action.part)) {
            if (offered_.Has(action.action)) events_.ActionAsked(action.action);
            return;
        }
    }
    if (id >= kFirstSortId && id < kFirstSortId + ui::kBoardColumnCount) {
        list_.OnColumnClick(id - kFirstSortId);
        return;
    }
    if (id >= kFirstUserActionId && id < kFirstUserActionId + kUserActionIds) {
        events_.UserActionAsked(static_cast<std::size_t>(id - kFirstUserActionId));
        return;
    }
    for (const CommandId& row : kMenuIds)
        if (id == row.id) OnMenuCommand(row.command);
}

void MainWindow::OnMenuCommand(ui::MenuCommand command) {
    switch (command) {
    case ui::MenuCommand::TargetUser: events_.UserNameAsked(); break;
    case ui::MenuCommand::Version: events_.VersionAsked(); break;
    case ui::MenuCommand::CopyAddress: events_.CopyAsked(ui::CopyItem::Address); break;
    case ui::MenuCommand::CopyMac: events_.CopyAsked(ui::CopyItem::Mac); break;
    case ui::MenuCommand::CopyHostName: events_.CopyAsked(ui::CopyItem::HostName); break;
    case ui::MenuCommand::CopyCommand: events_.CopyAsked(ui::CopyItem::Command); break;
    case ui::MenuCommand::EditUserActions: events_.EditUserActionsAsked(); break;
    // The presenter says whether it took; until then the check mark stays.
    case ui::MenuCommand::RememberBoards: events_.RememberBoardsChanged(!rememberBoards_); break;
    case ui::MenuCommand::Notify: events_.NotifyChanged(!notify_); break;
    case ui::MenuCommand::BoardNotify:
        if (boardNotify_) events_.BoardNotifyChanged(!*boardNotify_);
        break;
    case ui::MenuCommand::Find:
        SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(ControlPart::Filter)), TRUE);
        break;
    case ui::MenuCommand::RemoveSilent: events_.RemoveSilentAsked(); break;
    case ui::MenuCommand::Forget: events_.ForgetAsked(); break;
    case ui::MenuCommand::EditNotes: events_.NotesAsked(); break;
    case ui::MenuCommand::SaveList: events_.SaveListAsked(); break;
    case ui::MenuCommand::Separator:
    case ui::MenuCommand::BuiltInActions:
    case ui::MenuCommand::UserActions: break;
    }
}

LRESULT MainWindow::OnListNotice(NMHDR& notice) {
    switch (notice.code) {
    case LVN_GETDISPINFOW:
        list_.OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW&>(notice));
        return 0;
    case LVN_ODFINDITEMW:
        return list_.OnFindItem(reinterpret_cast<NMLVFINDITEMW&>(notice));
    case NM_CUSTOMDRAW:
        return list_.OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(notice));
    case LVN_COLUMNCLICK:
        list_.OnColumnClick(reinterpret_cast<NMLISTVIEW&>(notice).iSubItem);
        return 0;
    case LVN_ITEMCHANGED:
        if (const auto board = list_.OnItemChanged(reinterpret_cast<NMLISTVIEW&>(notice)); board && !closed_)
            events_.BoardChosen(*board);
        return 0;
    case NM_DBLCLK:
        if (reinterpret_cast<NMITEMACTIVATE&>(notice).iItem >= 0 && list_.Chosen() && !closed_)
            events_.BoardActivated();
        return 0;
    default:
        return 0;
    }
}

void MainWindow::ReportChoice(BoardList::ChoiceChange change) {
    if (closed_) return;
    if (change == BoardList::ChoiceChange::MovedToFirstShown) events_.BoardChosen(*list_.Chosen());
    if (change == BoardList::ChoiceChange::Lost) events_.NothingChosen();
}

// Each control keeps its distance to the right and bottom edges, or to the left and top ones,
// as its layout says.
void MainWindow::FollowEdges() {
    const ui::WindowLayout& layout = ui::MainWindowLayout();
    if (controls_.size() != layout.controls.size()) return;  // not built yet
    RECT client{};
    GetClientRect(window_, &client);
    const int dx = client.right - layoutClient_.cx;
    const int dy = client.bottom - layoutClient_.cy;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(controls_.size()));
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        RECT place = layoutPlaces_[i];
        Follow(layout.controls[i].horizontal, dx, place.left, place.right);
        Follow(layout.controls[i].vertical, dy, place.top, place.bottom);
        if (moves)
            moves = DeferWindowPos(moves, controls_[i], nullptr, place.left, place.top, place.right - place.left,
                                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves) EndDeferWindowPos(moves);
    InvalidateRect(window_, nullptr, TRUE);  // group boxes leave their old frames behind
}

void MainWindow::FillMenus() {
    const ui::WindowLayout& layout = ui::MainWindowLayout();
    for (std::size_t i = 0; i < menuBarPopups_.size(); ++i) FillMenu(menuBarPopups_[i], layout.menuBar[i]);
    FillMenu(boardMenu_, ui::BoardMenuLayout());
}

void MainWindow::FillMenu(HMENU menu, const ui::MenuLayout& layout) const {
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
    for (const ui::MenuItemLayout& item : layout.items) {
        switch (item.command) {
        case ui::MenuCommand::Separator:
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            break;
        case ui::MenuCommand::BuiltInActions:
            for (const ui::BuiltInAction* action : ui::BuiltInActionsByPlace())
                AppendMenuW(menu, MF_STRING | (offered_.Has(action->action) ? 0u : MF_GRAYED),
                            static_cast<UINT_PTR>(IdOf(action->part)),
                            MenuText({action->menuText, item.command, ui::ShortcutText(*action)}).c_str());
            break;
        // '&' of a label marks its mnemonic and "&&" is an ampersand, as in the menus' own texts.
        case ui::MenuCommand::UserActions:
            if (userActions_.empty()) AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L"(none)");
            for (std::size_t i = 0; i < userActions_.size() && i < kUserActionIds; ++i)
                AppendMenuW(menu, MF_STRING | (offered_.HasOwn(i) ? 0u : MF_GRAYED),
                            static_cast<UINT_PTR>(kFirstUserActionId) + i, WideText(userActions_[i]).c_str());
            break;
        case ui::MenuCommand::RememberBoards:
            AppendMenuW(menu, MF_STRING | (rememberBoards_ ? MF_CHECKED : 0u), MenuId(item.command),
                        MenuText(item).c_str());
            break;
        case ui::MenuCommand::Forget:
        case ui::MenuCommand::EditNotes:
            AppendMenuW(menu, MF_STRING | (offered_.forget ? 0u : MF_GRAYED), MenuId(item.command),
                        MenuText(item).c_str());
            break;
        case ui::MenuCommand::Notify:
            AppendMenuW(menu, MF_STRING | (notify_ ? MF_CHECKED : 0u), MenuId(item.command), MenuText(item).c_str());
            break;
        case ui::MenuCommand::BoardNotify:
            AppendMenuW(menu, MF_STRING | (boardNotify_ ? 0u : MF_GRAYED) | (boardNotify_.value_or(false) ? MF_CHECKED : 0u),
                        MenuId(item.command), MenuText(item).c_str());
            break;
        default:
            AppendMenuW(menu, MF_STRING, MenuId(item.command), MenuText(item).c_str());
            break;
        }
    }
}

LRESULT CALLBACK MainWindow::DetailProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self) {
    auto* window = reinterpret_cast<MainWindow*>(self);
    switch (message) {
    case WM_CONTEXTMENU:
        if (window->OfferBoardMenu(control, lParam)) return 0;
        break;
    case WM_KEYDOWN:  // Ctrl+C on the list
        if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0 && control == window->Control(ControlPart::DeviceList)) {
            if (!window->closed_) window->events_.CopyAsked(ui::CopyItem::Address);
            return 0;
        }
        // With no row chosen, the first arrow chooses the focused row (or the first) rather than
        // passing it by, so a single match can be chosen too.
        if ((wParam == VK_DOWN || wParam == VK_UP) && control == window->Control(ControlPart::DeviceList) &&
            !window->list_.Chosen() && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
            if (const auto board = window->list_.ChooseFocusedRow(); board && !window->closed_)
                window->events_.BoardChosen(*board);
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

bool MainWindow::OfferBoardMenu(HWND control, LPARAM at) {
    if (closed_ || !events_.CopyMenuAsked()) return false;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {  // from the keyboard: at the chosen row, or the control
        RECT rect{};
        const std::optional<RECT> row =
            control == Control(ControlPart::DeviceList) ? list_.ChosenRowRect() : std::nullopt;
        if (row) {
            rect = *row;
            MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        } else {
            GetWindowRect(control, &rect);
        }
        point = POINT{rect.left + 8, rect.top + 8};
    }
    // The chosen item comes back as WM_COMMAND, as a menu bar's would.
    TrackPopupMenu(boardMenu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, window_,
                   nullptr);
    return true;
}

HWND MainWindow::Control(ControlPart part) const { return window_ ? GetDlgItem(window_, IdOf(part)) : nullptr; }

void MainWindow::Run() {
    const bool first = !ran_;
    ran_ = true;
    if (!window_ || closed_ || !first) return;
    ShowWindow(window_, maximised_ ? SW_SHOWMAXIMIZED : SW_SHOW);
    SetForegroundWindow(window_);
    HWND focus = Control(ui::MainWindowLayout().initialFocus);
    if (!focus) focus = GetNextDlgTabItem(window_, nullptr, FALSE);
    if (focus) SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
    MSG message;
    // Close ends the loop once the message that called it (and every loop nested in its
    // handling) has returned here.
    while (!closed_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {  // the program is quitting: the loops outside must see it too
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (TranslateAcceleratorW(window_, accelerators_, &message)) continue;
        if (IsDialogMessageW(window_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    ShowWindow(window_, SW_HIDE);
}

void MainWindow::Close() {
    if (closed_) return;
    closed_ = true;
    if (!window_) return;
    ShowWindow(window_, SW_HIDE);
    PostMessageW(window_, WM_NULL, 0, 0);  // the loop looks again even if nothing else comes
}

void MainWindow::SetTitle(const std::string& title) { SetWindowText8(window_, title); }

void MainWindow::ShowBoards(const std::vector<ui::BoardRow>& rows) { list_.Show(rows); }

void MainWindow::RemoveBoards(const std::vector<discovery::BoardId>& boards) { list_.Remove(boards); }

void MainWindow::ClearBoards() { list_.Clear(); }

void MainWindow::FilterBoards(const std::vector<discovery::BoardId>& shown) { ReportChoice(list_.Filter(shown)); }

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
    SetWindowText8(Control(ControlPart::Site), details.site);
    SetWindowText8(Control(ControlPart::LastHeard), details.lastHeard);
    SetWindowText8(Control(ControlPart::Conflict), details.conflict);
}

void MainWindow::OfferActions(const ui::OfferedActions& actions) {
    for (const ui::BuiltInAction& action : ui::BuiltInActions()) {
        HWND button = Control(action.part);
        const bool offered = actions.Has(action.action);
        // A button that goes with the focus passes it on first: a disabled window with the
        // focus would leave the keyboard reaching nothing.
        if (!offered && button && GetFocus() == button) SendMessageW(window_, WM_NEXTDLGCTL, 0, FALSE);
        EnableWindow(button, offered);
    }
    offered_ = actions;
    FillMenus();
}

void MainWindow::ShowUserActions(const std::vector<std::string>& labels) {
    userActions_ = labels;
    FillMenus();
}

void MainWindow::ShowRememberBoards(bool remember) {
    rememberBoards_ = remember;
    FillMenus();
}

void MainWindow::ShowNotify(bool notify) {
    notify_ = notify;
    FillMenus();
}

void MainWindow::ShowBoardNotify(std::optional<bool> notify) {
    boardNotify_ = notify;
    FillMenus();
}

bool MainWindow::Notify(const std::string& title, const std::string& body) {
    return platform::ShowDesktopNotification(title, body).ok();
}

void MainWindow::ShowStatus(const std::string& text) { SetWindowText8(Control(ControlPart::Status), text); }

void MainWindow::ShowSiteColumn(bool shown) { list_.ShowSiteColumn(shown); }

std::optional<ui::ExportChoice> MainWindow::AskExportFile() {
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW ask{};
    ask.lStructSize = sizeof ask;
    ask.hwndOwner = window_;
    ask.lpstrFilter = L"CSV (*.csv)\0*.csv\0JSON (*.json)\0*.json\0";
    ask.nFilterIndex = 1;
    ask.lpstrFile = path;
    ask.nMaxFile = MAX_PATH;
    ask.lpstrDefExt = L"csv";
    ask.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&ask)) return std::nullopt;
    const std::wstring chosen(path);
    // The name's own extension wins over the type chosen in the dialog.
    const auto dot = chosen.find_last_of(L'.');
    const std::wstring extension = dot == std::wstring::npos ? L"" : chosen.substr(dot);
    ui::ExportFormat format = ask.nFilterIndex == 2 ? ui::ExportFormat::Json : ui::ExportFormat::Csv;
    if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, extension.c_str(), -1, L".json", -1) == CSTR_EQUAL)
        format = ui::ExportFormat::Json;
    if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, extension.c_str(), -1, L".csv", -1) == CSTR_EQUAL)
        format = ui::ExportFormat::Csv;
    return ui::ExportChoice{platform::ToLocal8Bit(std::u16string(chosen.begin(), chosen.end())), format};
}

ui::WindowSize MainWindow::Size() const {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!window_ || !GetWindowPlacement(window_, &placement)) return {};
    const RECT& normal = placement.rcNormalPosition;
    const bool maximised = (GetWindowLongPtrW(window_, GWL_STYLE) & WS_MAXIMIZE) != 0 || (!ran_ && maximised_);
    return {normal.right - normal.left, normal.bottom - normal.top, maximised};
}

void MainWindow::RestoreSize(const ui::WindowSize& size) {
    if (!window_) return;
    maximised_ = size.maximised;
    SetWindowPos(window_, nullptr, 0, 0, std::max(size.width, static_cast<int>(smallest_.cx)),
                 std::max(size.height, static_cast<int>(smallest_.cy)), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The sort is kept; the columns keep the widths the layout gives them.
ui::ListColumns MainWindow::Columns() const {
    return {{}, list_.SortColumn(), !list_.Ascending()};
}

void MainWindow::RestoreColumns(const ui::ListColumns& columns) {
    list_.SortBy(columns.sortColumn, !columns.descending);
}

}  // namespace ui::win32
