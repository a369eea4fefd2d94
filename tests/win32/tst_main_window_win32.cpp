// The Win32 main window against the real dialog manager, under Wine on a display: the window
// built from the layout and following its edges as it grows, the list's columns sorted by the
// column clicked, the filter and the choice it moves, greyed rows, the board each row stands
// for, the keyboard, the buttons, menus (the user's own actions among them) and board menu
// reported as events, the details panel, and the run's end.

#include "platform/message_box.h"
#include "clipboard_text_win32.h"
#include "platform/win32/main_window_handle_win32.h"
#include "support/message_box_catcher.h"
#include "ui/views.h"
#include "ui/built_in_actions.h"
#include "ui/board_columns.h"
#include "ui/win32/window_layout_win32.h"
#include "window_driver.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ui::ControlPart;

const char* ActionName(ui::Action action) {
    switch (action) {
    case ui::Action::Telnet: return "Telnet";
    case ui::Action::Ftp: return "Ftp";
    case ui::Action::Smb: return "Smb";
    case ui::Action::Ssh: return "Ssh";
    case ui::Action::RemoteDesk: return "RemoteDesk";
    case ui::Action::Sftp: return "Sftp";
    }
    return "?";
}

const char* CopyItemName(ui::CopyItem item) {
    switch (item) {
    case ui::CopyItem::Address: return "Address";
    case ui::CopyItem::Mac: return "Mac";
    case ui::CopyItem::HostName: return "HostName";
    case ui::CopyItem::Command: return "Command";
    }
    return "?";
}

// Every event as a line of the log, in the order they came.
class RecordingEvents final : public ui::MainViewEvents {
public:
    void BoardChosen(discovery::BoardId board) override { log.push_back("chosen " + std::to_string(board.serial)); }
    void NothingChosen() override { log.push_back("nothing chosen"); }
    void BoardActivated() override { log.push_back("activated"); }
    void ActionAsked(ui::Action action) override { log.push_back(std::string("action ") + ActionName(action)); }
    void UserActionAsked(std::size_t index) override { log.push_back("user action " + std::to_string(index)); }
    void FilterChanged(const std::string& text) override { log.push_back("filter " + text); }
    void RemoveSilentAsked() override { log.push_back("remove silent"); }
    void ForgetAsked() override { log.push_back("forget"); }
    void NotesAsked() override { log.push_back("notes"); }
    void SaveListAsked() override { log.push_back("save list"); }
    void EditUserActionsAsked() override { log.push_back("edit user actions"); }
    void RememberBoardsChanged(bool remember) override { log.push_back(remember ? "remember" : "do not remember"); }
    void NotifyChanged(bool notify) override { log.push_back(notify ? "notify" : "do not notify"); }
    void BoardNotifyChanged(bool notify) override { log.push_back(notify ? "notify about board" : "do not notify about board"); }
    void ClearAsked() override { log.push_back("clear"); }
    void CopyAsked(ui::CopyItem item) override { log.push_back(std::string("copy ") + CopyItemName(item)); }
    bool CopyMenuAsked() override {
        log.push_back("copy menu?");
        return offerCopyMenu;
    }
    void UserNameAsked() override { log.push_back("user name"); }
    void VersionAsked() override {
        log.push_back("version");
        if (onVersion) onVersion();
    }
    void ExitAsked() override { log.push_back("exit"); }

    std::vector<std::string> log;
    bool offerCopyMenu = true;
    std::function<void()> onVersion;
};

using Log = std::vector<std::string>;

const ui::WindowLayout& Layout() { return ui::MainWindowLayout(); }

class MainWindowTest : public testing::Test {
protected:
    HWND Window() const { return platform::win32::MainWindowHandle(); }
    HWND Control(ControlPart part) const { return ControlOf(Window(), Layout(), part); }

    // Runs the view with the steps, then closes it.
    void Run(std::vector<Step> steps) {
        steps.push_back([this] { view->Close(); });
        RunWithSteps([this] { view->Run(); }, std::move(steps), [this] {
            ADD_FAILURE() << "the run did not end";
            view->Close();
        });
    }

    Step Focus(ControlPart part) {
        return [this, part] { FocusControl(Window(), Control(part)); };
    }

    // The menu bar's item with the text, as the menu sends it when chosen.
    Step ChooseMenuItem(const wchar_t* text) {
        return [this, text] {
            HMENU bar = GetMenu(Window());
            for (int i = 0; i < GetMenuItemCount(bar); ++i) {
                HMENU popup = GetSubMenu(bar, i);
                for (int j = 0; j < GetMenuItemCount(popup); ++j) {
                    wchar_t item[64] = {};
                    GetMenuStringW(popup, static_cast<UINT>(j), item, 64, MF_BYPOSITION);
                    if (std::wstring(item) == text)
                        PostMessageW(Window(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(popup, j), 0), 0);
                }
            }
        };
    }

    // The texts of a column of the rows shown, top down.
    std::vector<std::wstring> Rows(ui::BoardColumn column = ui::BoardColumn::HostName) const {
        std::vector<std::wstring> rows;
        HWND list = Control(ControlPart::DeviceList);
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[64] = {};
            LVITEMW item{};
            item.iSubItem = static_cast<int>(column);
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            rows.emplace_back(text);
        }
        return rows;
    }

    // The row selected in the list; -1: none.
    int SelectedRow() const {
        return static_cast<int>(SendMessageW(Control(ControlPart::DeviceList), LVM_GETNEXTITEM,
                                             static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    RECT RowRect(int row) const {
        RECT rect{};
        rect.left = LVIR_BOUNDS;
        SendMessageW(Control(ControlPart::DeviceList), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    // A click on the column's title, at a part of it across its width (so that two clicks in a
    // row are no double click).
    Step ClickColumn(ui::BoardColumn column, int part = 1) {
        return [this, column, part] {
            HWND list = Control(ControlPart::DeviceList);
            HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
            RECT title{};
            SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&title));
            // A column beyond the list's width is scrolled into sight first, as the user would.
            RECT client{};
            GetClientRect(list, &client);
            if (title.right > client.right) SendMessageW(list, LVM_SCROLL, static_cast<WPARAM>(title.left), 0);
            Click(header, POINT{title.left + (title.right - title.left) * part / 4, (title.top + title.bottom) / 2});
        };
    }

    RecordingEvents events;
    std::unique_ptr<ui::MainView> view = ui::CreateMainView(events);
};

std::wstring Wide(const std::string& text) { return {text.begin(), text.end()}; }
std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += static_cast<char>(c);
    return narrow;
}

ui::BoardRow Row(std::uint64_t serial, const char* hostName) {
    ui::BoardRow row;
    row.board = {serial};
    row.hostName = hostName;
    return row;
}

// A menu item's text as the menu shows it: the layout's, the shortcut after a tab; the user's
// own actions stand in one grayed item while there are none.
std::wstring MenuItemText(const ui::MenuItemLayout& item) {
    if (item.command == ui::MenuCommand::UserActions) return L"(none)";
    return Wide(item.text) + (item.shortcut.empty() ? L"" : L"\t" + Wide(item.shortcut));
}

// The built-in actions' items, in their buttons' order.
const std::vector<std::wstring> kBuiltInItems = {L"&SSH\tCtrl+Shift+S", L"SFT&P\tCtrl+Shift+P",
                                                 L"&Telnet\tCtrl+Shift+T", L"&FTP\tCtrl+Shift+F",
                                                 L"S&MB\tCtrl+Shift+M", L"&Remote Desk\tCtrl+Shift+R"};

std::vector<std::wstring> MenuTexts(const ui::MenuLayout& menu) {
    std::vector<std::wstring> texts;
    for (const ui::MenuItemLayout& item : menu.items) {
        if (item.command == ui::MenuCommand::BuiltInActions)
            texts.insert(texts.end(), kBuiltInItems.begin(), kBuiltInItems.end());
        else
            texts.push_back(MenuItemText(item));
    }
    return texts;
}

// The letter after a lone '&' of a menu text, in lower case; 0 for none ("&&" is an ampersand).
wchar_t Mnemonic(const std::wstring& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] != L'&') return static_cast<wchar_t>(towlower(text[i + 1]));
        ++i;
    }
    return 0;
}

// Each item of the menu has a mnemonic, none the same as another's (separators and "(none)"
// aside).
void ExpectMnemonicsOfTheirOwn(const std::vector<std::wstring>& items) {
    std::map<wchar_t, std::wstring> taken;
    for (const std::wstring& item : items) {
        if (item.empty() || item == L"(none)") continue;
        const wchar_t letter = Mnemonic(item);
        EXPECT_NE(letter, 0) << Narrow(item);
        const auto [place, fresh] = taken.emplace(letter, item);
        EXPECT_TRUE(letter == 0 || fresh) << Narrow(item) << " and " << Narrow(place->second);
    }
}

// The menu bar's pop-up of that title.
HMENU MenuBarPopup(HWND window, const wchar_t* title) {
    HMENU bar = GetMenu(window);
    const std::vector<std::wstring> titles = ItemTexts(bar);
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title) return GetSubMenu(bar, static_cast<int>(i));
    return nullptr;
}

UINT ItemState(HMENU menu, int position) { return GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION); }

// In pixels, mapped as the dialog manager does: the place and the size each on its own.
RECT DialogRect(HWND window, const ui::DialogRect& rect) {
    RECT mapped{rect.x, rect.y, rect.width, rect.height};
    MapDialogRect(window, &mapped);
    return {mapped.left, mapped.top, mapped.left + mapped.right, mapped.top + mapped.bottom};
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Every control of the layout, in its order, of its kind, with its text, place and tab stop;
// the window's frame, menu bar and icons; nothing offered before the presenter says so.
TEST_F(MainWindowTest, IsBuiltFromTheLayout) {
    view->SetTitle("Tarnlight 1.4");
    HWND window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window), L"Tarnlight 1.4");
    EXPECT_FALSE(IsWindowVisible(window)) << "shown only once it runs";
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    const LONG frame = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(frame & WS_MINIMIZEBOX);
    EXPECT_TRUE(frame & WS_MAXIMIZEBOX);
    EXPECT_TRUE(frame & WS_THICKFRAME) << "the window can be resized";
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_TRUE(SameRect(client, DialogRect(window, Layout().frame))) << "the whole frame below the menu bar";
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);

    const struct {
        ui::ControlKind kind;
        const wchar_t* className;
    } classes[] = {
        {ui::ControlKind::List, L"SysListView32"},       {ui::ControlKind::AddressField, L"SysIPAddress32"},
        {ui::ControlKind::TextField, L"Edit"},     {ui::ControlKind::Button, L"Button"},
        {ui::ControlKind::Label, L"Static"},       {ui::ControlKind::GroupBox, L"Button"},
        {ui::ControlKind::StatusLine, L"Static"},
    };
    HWND child = GetWindow(window, GW_CHILD);
    for (const ui::ControlLayout& control : Layout().controls) {
        SCOPED_TRACE(control.text + " part " + std::to_string(static_cast<int>(control.part)));
        ASSERT_NE(child, nullptr);
        for (const auto& row : classes)
            if (row.kind == control.kind) {
                EXPECT_EQ(lstrcmpiW(ClassOf(child).c_str(), row.className), 0);
            }
        if (control.kind != ui::ControlKind::AddressField) {
            EXPECT_EQ(TextOf(child), Wide(control.text));
        }
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        EXPECT_EQ((style & WS_TABSTOP) != 0, control.tabStop);
        EXPECT_EQ((style & WS_VISIBLE) != 0, control.shown);
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_TRUE(SameRect(place, DialogRect(window, control.rect)));
        // Only Clear and Exit are enabled among the buttons: the actions wait to be offered.
        if (control.kind == ui::ControlKind::Button) {
            EXPECT_EQ(IsWindowEnabled(child) != 0,
                      control.part == ControlPart::Clear || control.part == ControlPart::Exit);
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "no control beyond the layout's";
    HWND header = reinterpret_cast<HWND>(SendMessageW(Control(ControlPart::DeviceList), LVM_GETHEADER, 0, 0));
    const auto titles = [header] {
        std::vector<std::wstring> shown;
        for (int i = 0; i < static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)); ++i) {
            wchar_t text[64] = {};
            HDITEMW item{};
            item.mask = HDI_TEXT;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            shown.emplace_back(text);
        }
        return shown;
    };
    std::vector<std::wstring> expectedTitles;
    for (const ui::BoardColumnLook& look : ui::BoardColumnLooks()) expectedTitles.push_back(Wide(look.title));
    // The Site column, the last, only while a broker is set.
    EXPECT_EQ(titles(), std::vector<std::wstring>(expectedTitles.begin(), expectedTitles.end() - 1));
    view->ShowSiteColumn(true);
    EXPECT_EQ(titles(), expectedTitles);
    view->ShowSiteColumn(false);
    EXPECT_EQ(titles().size(), expectedTitles.size() - 1);
    HWND field = GetWindow(Control(ControlPart::Address), GW_CHILD);
    ASSERT_NE(field, nullptr);
    for (; field; field = GetWindow(field, GW_HWNDNEXT))
        EXPECT_TRUE(GetWindowLongW(field, GWL_STYLE) & ES_READONLY) << "the address field takes no typing";

    HMENU bar = GetMenu(window);
    ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(Layout().menuBar.size()));
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        const ui::MenuLayout& expected = Layout().menuBar[static_cast<std::size_t>(i)];
        EXPECT_EQ(ItemTexts(bar)[static_cast<std::size_t>(i)], Wide(expected.title));
        EXPECT_EQ(ItemTexts(GetSubMenu(bar, i)), MenuTexts(expected));
    }
}

// Rows sorted by host name without regard to case, equal texts in the order they came; the
// board of the row the user chooses is reported; the chosen row stays on its board as others
// come, as its own row is replaced and moves, and as others go.
TEST_F(MainWindowTest, ListsRowsSortedAndReportsTheChosenBoard) {
    const struct {
        const char* text;
        std::uint64_t serial;
    } boards[] = {{"beta", 1}, {"Alpha", 2}, {"gamma", 3}, {"alpha", 4}, {"ALPHA", 5}};
    for (const auto& board : boards) view->ShowBoards({Row(board.serial, board.text)});
    view->ShowBoards({Row(6, "Beta")});
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Alpha", L"alpha", L"ALPHA", L"beta", L"Beta", L"gamma"}));

    std::vector<std::wstring> afterInsert, afterReplace, afterRemove;
    int chosenAfterInsert = -1, chosenAfterReplace = -1, chosenAfterRemove = -1;
    Run({Focus(ControlPart::DeviceList), [] { PressKey(VK_HOME); }, [] { PressKey(VK_DOWN); },
         [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); },
         [] { PressKey(VK_UP); },
         [&] {
             view->ShowBoards({Row(7, "aardvark")});  // before the chosen row, which is not chosen anew
             afterInsert = Rows();
             chosenAfterInsert = SelectedRow();
             view->ShowBoards({Row(6, "zulu")});  // the chosen board's row, renamed: it moves
             afterReplace = Rows();
             chosenAfterReplace = SelectedRow();
             view->RemoveBoards({{2}, {4}});
             afterRemove = Rows();
             chosenAfterRemove = SelectedRow();
         },
         [] { PressKey(VK_UP); }});
    EXPECT_EQ(events.log, (Log{"chosen 2", "chosen 4", "chosen 5", "chosen 1", "chosen 6", "chosen 3", "chosen 6",
                               "chosen 3"}));
    EXPECT_EQ(afterInsert,
              (std::vector<std::wstring>{L"aardvark", L"Alpha", L"alpha", L"ALPHA", L"beta", L"Beta", L"gamma"}));
    EXPECT_EQ(chosenAfterInsert, 5);
    EXPECT_EQ(afterReplace,
              (std::vector<std::wstring>{L"aardvark", L"Alpha", L"alpha", L"ALPHA", L"beta", L"gamma", L"zulu"}));
    EXPECT_EQ(chosenAfterReplace, 6);
    EXPECT_EQ(afterRemove, (std::vector<std::wstring>{L"aardvark", L"ALPHA", L"beta", L"gamma", L"zulu"}));
    EXPECT_EQ(chosenAfterRemove, 4);

    view->RemoveBoards({{3}});  // the chosen one: nothing is chosen
    EXPECT_EQ(SelectedRow(), -1);
    view->ClearBoards();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(SelectedRow(), -1);
}

// A click on a column's title sorts by it, a second turns the order round: texts in the
// user's locale without regard to case, equal ones in the order they came; addresses and
// times by their values, not their texts. The chosen row stays chosen, unreported.
TEST_F(MainWindowTest, SortsByTheColumnClicked) {
    struct Board {
        std::uint64_t serial;
        const char* hostName;
        const char* address;
        std::uint32_t addressOrder;
        const char* lastHeard;
        std::int64_t lastHeardOrder;
        ui::StateOrder state;
    };
    const Board boards[] = {
        {1, "b10", "10.0.0.10", 0x0A00000Au, "10:00:05", 105, ui::StateOrder::Conflict},
        {2, "B9", "10.0.0.9", 0x0A000009u, "9:59:59", 99, ui::StateOrder::Usual},
        {3, "a", "10.0.0.100", 0x0A000064u, "", 0, ui::StateOrder::Silent},
        {4, "b9", "10.0.0.2", 0x0A000002u, "10:01:50", 110, ui::StateOrder::Usual},
    };
    const struct {
        const char* name;
        std::vector<Step> clicks;
        std::vector<std::wstring> hostNames;
    } cases[] = {
        {"host_name_by_default", {}, {L"a", L"b10", L"B9", L"b9"}},
        {"host_name_turned_round", {ClickColumn(ui::BoardColumn::HostName)}, {L"B9", L"b9", L"b10", L"a"}},
        // As text, 10.0.0.10 and 10.0.0.100 would come before 10.0.0.2.
        {"address_by_value", {ClickColumn(ui::BoardColumn::Address)}, {L"b9", L"B9", L"b10", L"a"}},
        {"address_turned_round",
         {ClickColumn(ui::BoardColumn::Address, 1), ClickColumn(ui::BoardColumn::Address, 3)},
         {L"a", L"b10", L"B9", L"b9"}},
        // As text, "9:59:59" would come after "10:01:50"; not heard comes first.
        {"last_heard_by_time", {ClickColumn(ui::BoardColumn::LastHeard)}, {L"a", L"B9", L"b10", L"b9"}},
        // From the keyboard: Ctrl+2 is a click on the second column's heading.
        {"address_by_ctrl_2", {[] { PressKey('2', VK_CONTROL); }}, {L"b9", L"B9", L"b10", L"a"}},
        // Problems first; equal states by host name, then address, either way round.
        {"state_problems_first", {ClickColumn(ui::BoardColumn::State)}, {L"b10", L"a", L"B9", L"b9"}},
        {"state_turned_round",
         {ClickColumn(ui::BoardColumn::State, 1), ClickColumn(ui::BoardColumn::State, 3)},
         {L"B9", L"b9", L"a", L"b10"}},
        // Without the Site column its key does nothing.
        {"ctrl_9_without_a_site_column", {[] { PressKey('9', VK_CONTROL); }}, {L"a", L"b10", L"B9", L"b9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        view = ui::CreateMainView(events);
        for (const Board& board : boards) {
            ui::BoardRow row = Row(board.serial, board.hostName);
            row.address = board.address;
            row.addressOrder = board.addressOrder;
            row.lastHeard = board.lastHeard;
            row.lastHeardOrder = board.lastHeardOrder;
            row.stateOrder = board.state;
            view->ShowBoards({row});
        }
        std::vector<Step> steps{Focus(ControlPart::DeviceList), [] { PressKey(VK_HOME); }};  // chooses "a"
        steps.insert(steps.end(), c.clicks.begin(), c.clicks.end());
        std::vector<std::wstring> sorted;
        int chosen = -1;
        steps.push_back([&] {
            sorted = Rows();
            chosen = SelectedRow();
        });
        Run(std::move(steps));
        EXPECT_EQ(sorted, c.hostNames);
        ASSERT_GE(chosen, 0);
        EXPECT_EQ(sorted[static_cast<std::size_t>(chosen)], L"a");
        EXPECT_EQ(events.log, Log{"chosen 3"});
    }
}

// The filter's rows: the chosen row hidden, the first row shown is chosen and reported, and
// with none shown, nothing; rows coming that do not pass it stay hidden.
TEST_F(MainWindowTest, FilterHidesRowsAndMovesTheChoice) {
    view->ShowBoards({Row(1, "alpha"), Row(2, "bravo"), Row(3, "charlie"), Row(4, "delta")});
    struct Snapshot {
        std::vector<std::wstring> rows;
        int chosen;
    };
    std::vector<Snapshot> seen;
    const auto filter = [&](std::vector<discovery::BoardId> shown) -> Step {
        return [this, &seen, shown] {
            view->FilterBoards(shown);
            seen.push_back({Rows(), SelectedRow()});
        };
    };
    ui::BoardRow hidden = Row(5, "echo");
    hidden.shown = false;
    Run({Focus(ControlPart::DeviceList), [] { PressKey(VK_HOME); }, [] { PressKey(VK_DOWN); },  // bravo
         filter({{1}, {2}, {4}}),  // bravo still shown: nothing changes
         filter({{1}, {3}, {4}}),  // bravo hidden: alpha, the first shown
         filter({{4}}),
         [this, &seen, hidden] {
             view->ShowBoards({hidden});
             seen.push_back({Rows(), SelectedRow()});
         },
         filter({}), filter({{1}, {2}, {3}, {4}, {5}}), [] { PressKey(VK_END); }});
    EXPECT_EQ(events.log, (Log{"chosen 1", "chosen 2", "chosen 1", "chosen 4", "nothing chosen", "chosen 5"}));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].rows, (std::vector<std::wstring>{L"alpha", L"bravo", L"delta"}));
    EXPECT_EQ(seen[0].chosen, 1);
    EXPECT_EQ(seen[1].rows, (std::vector<std::wstring>{L"alpha", L"charlie", L"delta"}));
    EXPECT_EQ(seen[1].chosen, 0);
    EXPECT_EQ(seen[2].rows, (std::vector<std::wstring>{L"delta"}));
    EXPECT_EQ(seen[2].chosen, 0);
    EXPECT_EQ(seen[3].rows, (std::vector<std::wstring>{L"delta"})) << "a row that does not pass stays hidden";
    EXPECT_TRUE(seen[4].rows.empty());
    EXPECT_EQ(seen[4].chosen, -1);
    EXPECT_EQ(seen[5].rows.size(), 5u);
    EXPECT_EQ(seen[5].chosen, -1) << "nothing is chosen until the user chooses";
}

// The filter field: Ctrl+F reaches it, each keystroke is reported, Escape empties it before it
// ends the program, Enter goes on to the list.
TEST_F(MainWindowTest, FilterFieldTakesTheKeys) {
    const auto key = [](WORD vk, WORD modifier = 0) -> Step { return [=] { PressKey(vk, modifier); }; };
    const struct {
        const char* name;
        std::vector<Step> steps;
        Log expected;
        ControlPart focus;
    } cases[] = {
        {"ctrl_f_then_typing", {Focus(ControlPart::DeviceList), key('F', VK_CONTROL), key('A'), key('B')},
         {"filter a", "filter ab"}, ControlPart::Filter},
        {"escape_empties_then_exits", {Focus(ControlPart::Filter), key('A'), key(VK_ESCAPE), key(VK_ESCAPE)},
         {"filter a", "filter ", "exit"}, ControlPart::Filter},
        // The view shows every row here: the presenter is not there to filter them.
        {"enter_chooses_the_first_match", {Focus(ControlPart::Filter), key('A'), key(VK_RETURN)},
         {"filter a", "chosen 1"}, ControlPart::DeviceList},
        {"enter_then_down_goes_to_the_second", {Focus(ControlPart::Filter), key(VK_RETURN), key(VK_DOWN)},
         {"chosen 1", "chosen 2"}, ControlPart::DeviceList},
        {"enter_on_a_single_match",
         {[this] { view->FilterBoards({{2}}); }, Focus(ControlPart::Filter), key(VK_RETURN)}, {"chosen 2"},
         ControlPart::DeviceList},
        {"enter_on_no_match", {[this] { view->FilterBoards({}); }, Focus(ControlPart::Filter), key(VK_RETURN)}, {},
         ControlPart::DeviceList},
        // Into the list another way, the first arrow chooses a row rather than passing it by.
        {"tab_in_then_down", {Focus(ControlPart::Filter), key(VK_TAB), key(VK_DOWN), key(VK_DOWN)},
         {"chosen 1", "chosen 2"}, ControlPart::DeviceList},
        {"up_on_a_single_match",
         {[this] { view->FilterBoards({{2}}); }, Focus(ControlPart::DeviceList), key(VK_UP), key(VK_DOWN)},
         {"chosen 2"}, ControlPart::DeviceList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        view = ui::CreateMainView(events);
        view->ShowBoards({Row(1, "alpha"), Row(2, "beta")});
        ControlPart focus = ControlPart::None;
        std::vector<Step> steps = c.steps;
        steps.push_back([&] { focus = PartOf(Window(), Layout(), GetFocus()); });
        Run(std::move(steps));
        EXPECT_EQ(events.log, c.expected);
        EXPECT_EQ(focus, c.focus);
    }
}

// Every menu and item has a mnemonic, unique within its menu: the menu bar's, each menu's, and
// the board menu's with the own actions of the shipped examples.
TEST_F(MainWindowTest, EveryMenuAndItemHasAMnemonicOfItsOwn) {
    view->ShowUserActions({"&Web page", "Serial &console", "Copy SSH &key"});
    HMENU bar = GetMenu(Window());
    ExpectMnemonicsOfTheirOwn(ItemTexts(bar));
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        SCOPED_TRACE(i);
        ExpectMnemonicsOfTheirOwn(ItemTexts(GetSubMenu(bar, i)));
    }
    view->ShowBoards({Row(1, "alpha")});
    std::vector<std::wstring> boardMenu;
    Run({Focus(ControlPart::DeviceList), [] { PressKey(VK_HOME); }, [] { PressKey(VK_F10, VK_SHIFT); },
         [&] {
             if (HMENU menu = OpenPopupMenu()) boardMenu = ItemTexts(menu);
         },
         [] { PressKey(VK_ESCAPE); }});
    ASSERT_FALSE(boardMenu.empty());
    ExpectMnemonicsOfTheirOwn(boardMenu);
}

// The Actions menu's built-in items are grayed exactly as their buttons are disabled; each
// one's shortcut, like its item, starts it only while it is offered.
TEST_F(MainWindowTest, TheActionsMenuOffersWhatTheButtonsDo) {
    const struct {
        const char* name;
        ui::OfferedActions offered;
        Log expected;  // after Ctrl+Shift and each action's letter, in the table's order
    } cases[] = {
        {"nothing", {}, {}},
        {"arm64", ui::OfferedActions::Of({ui::Action::Smb, ui::Action::Ssh, ui::Action::RemoteDesk, ui::Action::Sftp}),
         {"action Ssh", "action RemoteDesk", "action Smb", "action Sftp"}},
        {"other", ui::OfferedActions::Of({ui::Action::Telnet, ui::Action::Ftp}), {"action Telnet", "action Ftp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        view = ui::CreateMainView(events);
        view->ShowBoards({Row(1, "alpha")});
        view->OfferActions(c.offered);
        HMENU actions = MenuBarPopup(Window(), L"A&ctions");
        ASSERT_NE(actions, nullptr);
        const std::vector<std::wstring> items = ItemTexts(actions);
        for (std::size_t place = 0; place < ui::kActionCount; ++place) {
            const ui::BuiltInAction& action = *ui::BuiltInActionsByPlace()[place];
            SCOPED_TRACE(action.label);
            ASSERT_LT(place, items.size());
            EXPECT_EQ(items[place], kBuiltInItems[place]);
            const bool grayed = ItemState(actions, static_cast<int>(place)) & MF_GRAYED;
            EXPECT_EQ(!grayed, c.offered.Has(action.action));
            EXPECT_EQ(IsWindowEnabled(Control(action.part)) != FALSE, c.offered.Has(action.action));
        }
        std::vector<Step> steps{Focus(ControlPart::DeviceList)};
        for (const ui::BuiltInAction& action : ui::BuiltInActions())
            steps.push_back([&action] { PressKey(static_cast<WORD>(action.key), VK_CONTROL, VK_SHIFT); });
        // A grayed item's command, as a stale menu could send it: not reported either.
        for (const ui::BuiltInAction& action : ui::BuiltInActions())
            if (!c.offered.Has(action.action))
                steps.push_back([this, &action] {
                    PostMessageW(Window(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(MenuBarPopup(Window(), L"A&ctions"),
                                                                                action.place),
                                                                  0),
                                 0);
                });
        Run(std::move(steps));
        EXPECT_EQ(events.log, c.expected);
    }
}

// The user's own actions in the Actions menu and the board menu, each enabled as offered, with
// "Forget board" and the remembered boards' check mark; one grayed "(none)" while there are none.
TEST_F(MainWindowTest, ShowsTheUserActionsInTheMenus) {
    HMENU actions = MenuBarPopup(Window(), L"A&ctions");
    ASSERT_NE(actions, nullptr);
    // After the built-in actions and a separator.
    const int own = static_cast<int>(ui::kActionCount) + 1;
    auto ownItems = [&] {
        const std::vector<std::wstring> items = ItemTexts(actions);
        return std::vector<std::wstring>(items.begin() + std::min<std::ptrdiff_t>(own, std::ssize(items)), items.end());
    };
    EXPECT_EQ(ownItems(), std::vector<std::wstring>{L"(none)"});
    EXPECT_TRUE(ItemState(actions, own) & MF_GRAYED);

    // '&' marks the mnemonic, "&&" is an ampersand.
    view->ShowUserActions({"&Web page", "Serial && &console"});
    ui::OfferedActions offered;
    offered.own = {true, false};
    offered.forget = true;
    view->OfferActions(offered);
    view->ShowRememberBoards(true);
    EXPECT_EQ(ownItems(), (std::vector<std::wstring>{L"&Web page", L"Serial && &console"}));
    EXPECT_FALSE(ItemState(actions, own) & MF_GRAYED);
    EXPECT_TRUE(ItemState(actions, own + 1) & MF_GRAYED);
    HMENU settings = MenuBarPopup(Window(), L"&Settings");
    EXPECT_TRUE(ItemState(settings, 2) & MF_CHECKED) << "Remember boards";
    EXPECT_FALSE(ItemState(settings, 3) & MF_CHECKED) << "Notify me";
    view->ShowNotify(true);
    EXPECT_TRUE(ItemState(settings, 3) & MF_CHECKED) << "Notify me";
    HMENU boards = MenuBarPopup(Window(), L"&Boards");
    EXPECT_FALSE(ItemState(boards, 2) & MF_GRAYED) << "Forget board";

    view->ShowBoards({Row(1, "alpha")});
    view->ShowBoardNotify(false);
    std::vector<std::wstring> boardMenu;
    Run({Focus(ControlPart::DeviceList), [] { PressKey(VK_HOME); }, [] { PressKey(VK_F10, VK_SHIFT); },
         [&] {
             if (HMENU menu = OpenPopupMenu()) boardMenu = ItemTexts(menu);
         },
         // The copy items, then the first of the user's actions.
         [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); },
         [] { PressKey(VK_DOWN); }, [] { PressKey(VK_RETURN); }, ChooseMenuItem(L"&Web page"),
         ChooseMenuItem(L"&Remember boards"), ChooseMenuItem(L"&Notify me"),
         // The board menu again, and its item by its mnemonic.
         [] { PressKey(VK_F10, VK_SHIFT); }, [] { PressKey('T'); }});
    EXPECT_EQ(boardMenu, (std::vector<std::wstring>{L"Copy &IP address", L"Copy &MAC address", L"Copy &host name",
                                                    L"Copy comm&and", L"", L"&Web page", L"Serial && &console", L"",
                                                    L"Edit &notes...", L"&Forget board", L"No&tify about this board"}));
    EXPECT_EQ(events.log, (Log{"chosen 1", "copy menu?", "user action 0", "user action 0", "do not remember",
                               "do not notify", "copy menu?", "notify about board"}));
}

// Grown from its layout size, each control keeps its distance to the left and top edges, or
// moves with the right and bottom ones, or grows with them, as its layout says; the size
// asked below the layout's is the layout's, and the size given back is the one restored.
TEST_F(MainWindowTest, ControlsFollowTheEdgesAsTheWindowGrows) {
    HWND window = Window();
    RECT layoutSize{};
    GetWindowRect(window, &layoutSize);
    const int width = layoutSize.right - layoutSize.left;
    const int height = layoutSize.bottom - layoutSize.top;
    MINMAXINFO limits{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, width) << "no smaller than the layout";
    EXPECT_EQ(limits.ptMinTrackSize.y, height);

    view->RestoreSize({width + 120, height + 80, false});
    EXPECT_EQ(view->Size(), (ui::WindowSize{width + 120, height + 80, false}));
    HWND child = GetWindow(window, GW_CHILD);
    for (const ui::ControlLayout& control : Layout().controls) {
        SCOPED_TRACE(control.text + " part " + std::to_string(static_cast<int>(control.part)));
        ASSERT_NE(child, nullptr);
        RECT expected = DialogRect(window, control.rect);
        const auto follow = [](ui::Follow how, int delta, LONG& start, LONG& end) {
            if (how == ui::Follow::Move) start += delta;
            if (how != ui::Follow::Stay) end += delta;
        };
        follow(control.horizontal, 120, expected.left, expected.right);
        follow(control.vertical, 80, expected.top, expected.bottom);
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_TRUE(SameRect(place, expected));
        child = GetWindow(child, GW_HWNDNEXT);
    }

    view->RestoreSize({10, 10, false});
    EXPECT_EQ(view->Size(), (ui::WindowSize{width, height, false}));

    view->RestoreSize({width + 40, height + 30, true});
    ui::WindowSize shown;
    bool zoomed = false;
    Run({[&] {
        zoomed = IsZoomed(Window()) != 0;
        shown = view->Size();
    }});
    EXPECT_TRUE(zoomed);
    EXPECT_EQ(shown, (ui::WindowSize{width + 40, height + 30, true})) << "the size it goes back to";
}

// A greyed row is drawn in the system's grey text and carries its state in words, for screen
// readers; the others in the window's text colour.
TEST_F(MainWindowTest, DrawsGreyedRowsGrey) {
    ui::BoardRow silent = Row(2, "silent board");
    silent.state = "silent for 3 min";
    silent.greyed = true;
    view->ShowBoards({Row(1, "live board"), silent});
    // Whether a colour is drawn anywhere in the host name of the row.
    const auto drawn = [this](int row, COLORREF colour) {
        HWND list = Control(ControlPart::DeviceList);
        RECT label = RowRect(row);
        label.right = label.left + (label.right - label.left) / 7;
        HDC screen = GetDC(list);
        bool found = false;
        for (int y = label.top; y < label.bottom && !found; ++y)
            for (int x = label.left; x < label.right && !found; ++x) found = GetPixel(screen, x, y) == colour;
        ReleaseDC(list, screen);
        return found;
    };
    bool liveText = false, liveGrey = false, silentText = false, silentGrey = false;
    Run({[&] {
        UpdateWindow(Control(ControlPart::DeviceList));
        liveText = drawn(0, GetSysColor(COLOR_WINDOWTEXT));
        liveGrey = drawn(0, GetSysColor(COLOR_GRAYTEXT));
        silentText = drawn(1, GetSysColor(COLOR_WINDOWTEXT));
        silentGrey = drawn(1, GetSysColor(COLOR_GRAYTEXT));
    }});
    EXPECT_TRUE(liveText);
    EXPECT_FALSE(liveGrey);
    EXPECT_FALSE(silentText);
    EXPECT_TRUE(silentGrey);
    EXPECT_EQ(Rows(ui::BoardColumn::State), (std::vector<std::wstring>{L"", L"silent for 3 min"}));
}

// From the list, Tab visits the read-only fields, then the enabled buttons in layout order,
// then the filter field and comes back to the list; buttons not offered and hidden controls
// are passed by.
TEST_F(MainWindowTest, TabOrderFollowsTheLayout) {
    const ui::OfferedActions arm64 = ui::OfferedActions::Of({ui::Action::Smb, ui::Action::Ssh, ui::Action::RemoteDesk, ui::Action::Sftp});
    const ui::OfferedActions other = ui::OfferedActions::Of({ui::Action::Telnet, ui::Action::Ftp});
    const struct {
        const char* name;
        ui::OfferedActions offered;
        std::vector<ControlPart> visits;
    } cases[] = {
        {"nothing_offered",
         {},
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Site, ControlPart::LastHeard,
          ControlPart::Conflict, ControlPart::Clear, ControlPart::Exit, ControlPart::Filter,
          ControlPart::DeviceList}},
        {"arm64_actions",
         arm64,
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Site, ControlPart::LastHeard,
          ControlPart::Conflict, ControlPart::Clear, ControlPart::Exit, ControlPart::Ssh, ControlPart::RemoteDesk,
          ControlPart::Smb, ControlPart::Sftp, ControlPart::Filter, ControlPart::DeviceList}},
        {"other_actions",
         other,
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Site, ControlPart::LastHeard,
          ControlPart::Conflict, ControlPart::Telnet, ControlPart::Clear, ControlPart::Exit, ControlPart::Ftp,
          ControlPart::Filter, ControlPart::DeviceList}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view = ui::CreateMainView(events);
        view->OfferActions(c.offered);
        std::vector<ControlPart> visits;
        std::vector<Step> steps{Focus(ControlPart::DeviceList)};
        for (std::size_t i = 0; i < c.visits.size(); ++i) {
            steps.push_back([] { PressKey(VK_TAB); });
            steps.push_back([this, &visits] { visits.push_back(PartOf(Window(), Layout(), GetFocus())); });
        }
        Run(std::move(steps));
        EXPECT_EQ(visits, c.visits);
    }
}

// Each way the user asks for something reaches the events as what was asked, once.
TEST_F(MainWindowTest, ReportsWhatTheUserAsks) {
    const auto click = [this](ControlPart part) -> Step {
        return [this, part] { SendMessageW(Control(part), BM_CLICK, 0, 0); };
    };
    const auto key = [](WORD vk, WORD modifier = 0) -> Step { return [=] { PressKey(vk, modifier); }; };
    const struct {
        const char* name;
        std::vector<Step> steps;
        Log expected;
    } cases[] = {
        {"escape", {Focus(ControlPart::DeviceList), key(VK_ESCAPE)}, {"exit"}},
        {"enter_on_the_list", {Focus(ControlPart::DeviceList), key(VK_RETURN)}, {"exit"}},
        {"enter_on_clear", {Focus(ControlPart::Clear), key(VK_RETURN)}, {"clear"}},
        {"ctrl_c_on_the_list", {Focus(ControlPart::DeviceList), key('C', VK_CONTROL)}, {"copy Address"}},
        {"close_box", {[this] { PostMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }}, {"exit"}},
        {"exit_button", {click(ControlPart::Exit)}, {"exit"}},
        {"clear_button", {click(ControlPart::Clear)}, {"clear"}},
        {"action_buttons",
         {click(ControlPart::Telnet), click(ControlPart::Ftp), click(ControlPart::Smb), click(ControlPart::Ssh),
          click(ControlPart::RemoteDesk), click(ControlPart::Sftp)},
         {"action Telnet", "action Ftp", "action Smb", "action Ssh", "action RemoteDesk", "action Sftp"}},
        {"menu_items",
         {ChooseMenuItem(L"&Target Username"), ChooseMenuItem(L"&Version"), ChooseMenuItem(L"&Own actions..."),
          ChooseMenuItem(L"&Remember boards"), ChooseMenuItem(L"Remove &silent boards..."),
          ChooseMenuItem(L"&Forget board"), ChooseMenuItem(L"Save list &as...")},
         {"user name", "version", "edit user actions", "remember", "remove silent", "forget", "save list"}},
        {"actions_menu_and_shortcut",
         {ChooseMenuItem(L"&Telnet\tCtrl+Shift+T"), Focus(ControlPart::DeviceList),
          [] { PressKey('R', VK_CONTROL, VK_SHIFT); }},
         {"action Telnet", "action RemoteDesk"}},
        {"double_click",
         {[this] {
             const RECT row = RowRect(0);
             DoubleClick(Control(ControlPart::DeviceList), POINT{row.left + 10, (row.top + row.bottom) / 2});
         }},
         {"chosen 9", "activated"}},
    };
    const ui::OfferedActions all = ui::OfferedActions::Of({ui::Action::Telnet, ui::Action::Ftp, ui::Action::Smb,
                                                           ui::Action::Ssh, ui::Action::RemoteDesk, ui::Action::Sftp});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        view = ui::CreateMainView(events);
        view->OfferActions(all);
        view->ShowBoards({Row(9, "bench9")});
        Run(c.steps);
        EXPECT_EQ(events.log, c.expected);
    }
}

// The board menu on the list and the details, when the presenter wants it there: the item
// chosen is reported. Otherwise the list shows none, and a field its own.
TEST_F(MainWindowTest, OffersTheCopyMenuOnTheListAndTheDetails) {
    const struct {
        const char* name;
        ControlPart part;
        bool offered;
        int downs;  // presses of Down in the menu, then Enter; 0: Escape
        Log expected;
        bool anyMenu;
    } cases[] = {
        {"list", ControlPart::DeviceList, true, 1, {"copy menu?", "copy Address"}, true},
        {"mac_field", ControlPart::Mac, true, 2, {"copy menu?", "copy Mac"}, true},
        // The right click lands in one of the address field's own four fields.
        {"address_field", ControlPart::Address, true, 3, {"copy menu?", "copy HostName"}, true},
        {"name_field", ControlPart::Name, true, 4, {"copy menu?", "copy Command"}, true},
        {"list_not_offered", ControlPart::DeviceList, false, 0, {"copy menu?"}, false},
        {"field_not_offered", ControlPart::HostName, false, 0, {"copy menu?"}, true},
    };
    const std::vector<std::wstring> copyItems = MenuTexts(ui::BoardMenuLayout());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        events.offerCopyMenu = c.offered;
        view = ui::CreateMainView(events);
        bool sawMenu = false;
        std::vector<std::wstring> shown;
        std::vector<Step> steps{Focus(c.part), [] { PressKey(VK_F10, VK_SHIFT); },
                                [&] {
                                    HMENU menu = OpenPopupMenu();
                                    sawMenu = menu != nullptr;
                                    if (menu) shown = ItemTexts(menu);
                                }};
        for (int i = 0; i < c.downs; ++i) steps.push_back([] { PressKey(VK_DOWN); });
        steps.push_back([&c] { PressKey(c.downs ? VK_RETURN : VK_ESCAPE); });
        Run(std::move(steps));
        EXPECT_EQ(events.log, c.expected);
        EXPECT_EQ(sawMenu, c.anyMenu);
        if (sawMenu) {
            EXPECT_EQ(shown == copyItems, c.offered);
        }
    }
}

// From the keyboard the board menu opens at the chosen row, scrolled into view if it was not,
// whether the row was chosen on the list or by Enter in Find.
TEST_F(MainWindowTest, TheKeyboardOpensTheBoardMenuAtTheChosenRow) {
    const auto key = [](WORD vk, WORD modifier = 0) -> Step { return [=] { PressKey(vk, modifier); }; };
    const struct {
        const char* name;
        std::vector<Step> choose;
        int row;  // the chosen row
    } cases[] = {
        {"end_then_scrolled_to_the_top",
         {Focus(ControlPart::DeviceList), key(VK_END),
          [this] { SendMessageW(Control(ControlPart::DeviceList), WM_VSCROLL, SB_TOP, 0); }},
         59},
        {"enter_in_find",
         {[this] { view->FilterBoards({{40}, {41}}); }, Focus(ControlPart::Filter), key(VK_RETURN)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        view = ui::CreateMainView(events);
        std::vector<ui::BoardRow> rows;
        for (std::uint64_t serial = 0; serial < 60; ++serial) {
            const std::string name = "dev" + std::to_string(100 + serial);
            rows.push_back(Row(serial, name.c_str()));
        }
        view->ShowBoards(rows);
        std::optional<RECT> menu;
        RECT row{};
        RECT client{};
        std::vector<Step> steps = c.choose;
        steps.push_back(key(VK_F10, VK_SHIFT));
        steps.push_back([&] {
            HWND popup = FindWindowW(L"#32768", nullptr);
            if (!popup || !IsWindowVisible(popup)) return;
            RECT place{};
            GetWindowRect(popup, &place);
            menu = place;
            HWND list = Control(ControlPart::DeviceList);
            row = RowRect(SelectedRow());
            MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&row), 2);
            GetClientRect(list, &client);
            MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
        });
        steps.push_back(key(VK_ESCAPE));
        Run(std::move(steps));
        ASSERT_TRUE(menu.has_value()) << "no board menu";
        EXPECT_EQ(SelectedRow(), c.row);
        EXPECT_TRUE(row.top >= client.top && row.bottom <= client.bottom) << "scrolled into view";
        EXPECT_EQ(menu->left, row.left + 8);
        EXPECT_EQ(menu->top, row.top + 8);
    }
}

// The address field tells no address (blank) from address 0 (0.0.0.0); the texts go to
// their fields.
TEST_F(MainWindowTest, ShowsTheDetailsInTheirFields) {
    const struct {
        const char* name;
        std::optional<std::uint32_t> address;
        LRESULT filledFields;
    } cases[] = {
        {"an_address", 0xC0A80A07u, 4},
        {"address_zero", 0u, 4},
        {"no_address", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->ShowDetails({0x7F000001u, "old", "old", "old", "old", "old", "old", "old"});
        view->ShowDetails({c.address, "02:1A:2B:3C:4D:5E", "dev1", "ARM64", "Board", "lab2", "12 s ago",
                           "dev2 at this address"});
        DWORD address = 1;
        EXPECT_EQ(SendMessageW(Control(ControlPart::Address), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)),
                  c.filledFields);
        EXPECT_EQ(address, c.address.value_or(0));
        EXPECT_EQ(TextOf(Control(ControlPart::Mac)), L"02:1A:2B:3C:4D:5E");
        EXPECT_EQ(TextOf(Control(ControlPart::HostName)), L"dev1");
        EXPECT_EQ(TextOf(Control(ControlPart::Info)), L"ARM64");
        EXPECT_EQ(TextOf(Control(ControlPart::Name)), L"Board");
        EXPECT_EQ(TextOf(Control(ControlPart::Site)), L"lab2");
        EXPECT_EQ(TextOf(Control(ControlPart::LastHeard)), L"12 s ago");
        EXPECT_EQ(TextOf(Control(ControlPart::Conflict)), L"dev2 at this address");
    }
    view->ShowStatus("Listening on port 4242: 1 board listed");
    EXPECT_EQ(TextOf(Control(ControlPart::Status)), L"Listening on port 4242: 1 board listed");
}

// Close from a handler's nested loop (a message box, owned by the window): the window goes at
// once, Run returns only once the handler has returned, and nothing more reaches the events.
TEST_F(MainWindowTest, CloseHidesAtOnceAndRunEndsOnceTheHandlerReturned) {
    MessageBoxCatcher boxes;
    Log order;
    boxes.setOnOpen([&](const CaughtMessage&) {
        view->Close();
        order.push_back(IsWindowVisible(Window()) ? "box open, window shown" : "box open, window hidden");
        SendMessageW(Control(ControlPart::Clear), BM_CLICK, 0, 0);
        SendMessageW(Window(), WM_CLOSE, 0, 0);
    });
    events.onVersion = [&] {
        view->ShowMessage("Tarnlight 1.4", ui::MessageKind::Notice);
        order.push_back("handler returned");
    };
    RunWithSteps([&] { view->Run(); order.push_back("run returned"); }, {ChooseMenuItem(L"&Version")},
                 [this] {
                     ADD_FAILURE() << "the run did not end";
                     view->Close();
                 });
    EXPECT_EQ(order, (Log{"box open, window hidden", "handler returned", "run returned"}));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.messages()[0].ownedByWindow);
    EXPECT_EQ(events.log, Log{"version"});
}

// What the presenter tells and asks through the view: the system's boxes owned by the window,
// a warning's icon and a notice without one, a question's Yes and No, and the clipboard.
TEST_F(MainWindowTest, MessagesQuestionsAndTheClipboardAreTheSystemsOwnedByTheWindow) {
    MessageBoxCatcher boxes;
    std::vector<ui::Answer> answers;
    events.onVersion = [&] {
        view->ShowMessage("No board is silent.", ui::MessageKind::Notice);
        view->ShowMessage("The list could not be saved", ui::MessageKind::Warning);
        boxes.setAnswer(platform::Answer::Yes);
        answers.push_back(view->AskYesNo("Trust dev1?"));
        boxes.setAnswer(platform::Answer::No);
        answers.push_back(view->AskYesNo("Trust dev1?"));
        view->CopyToClipboard("ssh.exe Qel@127.0.0.1");
        view->Close();  // here: a later step would come while a box's loop runs
    };
    RunWithSteps([this] { view->Run(); }, {ChooseMenuItem(L"&Version")}, [this] {
        ADD_FAILURE() << "the run did not end";
        view->Close();
    });
    ASSERT_EQ(boxes.messages().size(), 4u);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"No board is silent.", "The list could not be saved",
                                                        "Trust dev1?", "Trust dev1?"}));
    EXPECT_EQ(boxes.messages()[0].icon, platform::MessageIcon::None);
    EXPECT_EQ(boxes.messages()[1].icon, platform::MessageIcon::Warning);
    EXPECT_FALSE(boxes.messages()[1].question);
    EXPECT_TRUE(boxes.messages()[2].question);
    for (const CaughtMessage& box : boxes.messages()) EXPECT_TRUE(box.ownedByWindow) << box.text;
    EXPECT_EQ(answers, (std::vector<ui::Answer>{ui::Answer::Yes, ui::Answer::No}));
    EXPECT_EQ(ClipboardText(), "ssh.exe Qel@127.0.0.1");
}

TEST_F(MainWindowTest, ClosedBeforeItRunsItNeverShows) {
    view->Close();
    view->Run();
    EXPECT_FALSE(IsWindowVisible(Window()));
}

}  // namespace
