// The Win32 main window against the real dialog manager, under Wine on a display: the window
// built from the layout, the sorted list and the board each row stands for, the keyboard, the
// buttons, menus and copy menu reported as events, the details panel, and the run's end.

#include "platform/message_box.h"
#include "platform/win32/main_window_handle_win32.h"
#include "support/message_box_catcher.h"
#include "ui/views.h"
#include "ui/window_layout.h"
#include "window_driver.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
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
    void BoardActivated() override { log.push_back("activated"); }
    void ActionAsked(ui::Action action) override { log.push_back(std::string("action ") + ActionName(action)); }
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

    std::vector<std::wstring> Rows() const {
        std::vector<std::wstring> rows;
        HWND list = Control(ControlPart::DeviceList);
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[64] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            rows.emplace_back(text);
        }
        return rows;
    }

    RecordingEvents events;
    std::unique_ptr<ui::MainView> view = ui::CreateMainView(events);
};

std::wstring Wide(const std::string& text) { return {text.begin(), text.end()}; }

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
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZEBOX);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_TRUE(SameRect(client, DialogRect(window, Layout().frame))) << "the whole frame below the menu bar";
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);

    const struct {
        ui::ControlKind kind;
        const wchar_t* className;
    } classes[] = {
        {ui::ControlKind::List, L"ListBox"},       {ui::ControlKind::AddressField, L"SysIPAddress32"},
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
    EXPECT_TRUE(GetWindowLongW(Control(ControlPart::DeviceList), GWL_STYLE) & LBS_SORT);
    HWND field = GetWindow(Control(ControlPart::Address), GW_CHILD);
    ASSERT_NE(field, nullptr);
    for (; field; field = GetWindow(field, GW_HWNDNEXT))
        EXPECT_TRUE(GetWindowLongW(field, GWL_STYLE) & ES_READONLY) << "the address field takes no typing";

    HMENU bar = GetMenu(window);
    ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(Layout().menuBar.size()));
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        const ui::MenuLayout& expected = Layout().menuBar[static_cast<std::size_t>(i)];
        EXPECT_EQ(ItemTexts(bar)[static_cast<std::size_t>(i)], Wide(expected.title));
        std::vector<std::wstring> items;
        for (const ui::MenuItemLayout& item : expected.items) items.push_back(Wide(item.text));
        EXPECT_EQ(ItemTexts(GetSubMenu(bar, i)), items);
    }
}

// Rows sorted by text without regard to case, equal texts in the order they came; the board
// of the row the user chooses is reported; the chosen row stays on its board as others come.
TEST_F(MainWindowTest, ListsRowsSortedAndReportsTheChosenBoard) {
    const struct {
        const char* text;
        std::uint64_t serial;
    } boards[] = {{"beta", 1}, {"Alpha", 2}, {"gamma", 3}, {"alpha", 4}, {"ALPHA", 5}, {"Beta", 6}};
    for (const auto& board : boards) view->AddBoard({board.serial}, board.text);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Alpha", L"alpha", L"ALPHA", L"beta", L"Beta", L"gamma"}));

    int chosenRowAfterInsert = -1;
    Run({Focus(ControlPart::DeviceList), [] { PressKey(VK_HOME); }, [] { PressKey(VK_DOWN); },
         [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); },
         [this, &chosenRowAfterInsert] {
             view->AddBoard({7}, "aardvark");  // before the chosen row, which is not chosen anew
             chosenRowAfterInsert =
                 static_cast<int>(SendMessageW(Control(ControlPart::DeviceList), LB_GETCURSEL, 0, 0));
         },
         [] { PressKey(VK_UP); }});
    EXPECT_EQ(events.log, (Log{"chosen 2", "chosen 4", "chosen 5", "chosen 1", "chosen 6", "chosen 3", "chosen 6"}));
    EXPECT_EQ(chosenRowAfterInsert, 6);

    view->ClearBoards();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(SendMessageW(Control(ControlPart::DeviceList), LB_GETCURSEL, 0, 0), LB_ERR);
}

// From the list, Tab visits the read-only fields, then the enabled buttons in layout order,
// and comes back to the list; buttons not offered and hidden controls are passed by.
TEST_F(MainWindowTest, TabOrderFollowsTheLayout) {
    ui::OfferedActions arm64;
    arm64.smb = arm64.ssh = arm64.remoteDesk = arm64.sftp = true;
    ui::OfferedActions other;
    other.telnet = other.ftp = true;
    const struct {
        const char* name;
        ui::OfferedActions offered;
        std::vector<ControlPart> visits;
    } cases[] = {
        {"nothing_offered",
         {},
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Clear,
          ControlPart::Exit, ControlPart::DeviceList}},
        {"arm64_actions",
         arm64,
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Clear,
          ControlPart::Exit, ControlPart::Ssh, ControlPart::RemoteDesk, ControlPart::Smb, ControlPart::Sftp,
          ControlPart::DeviceList}},
        {"other_actions",
         other,
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Telnet,
          ControlPart::Clear, ControlPart::Exit, ControlPart::Ftp, ControlPart::DeviceList}},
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
        {"menu_items", {ChooseMenuItem(L"Target Username"), ChooseMenuItem(L"Version")}, {"user name", "version"}},
        {"double_click",
         {[this] {
             RECT row{};
             SendMessageW(Control(ControlPart::DeviceList), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
             const POINT middle{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
             DoubleClick(Control(ControlPart::DeviceList), middle);
         }},
         {"chosen 9", "activated"}},
    };
    ui::OfferedActions all;
    all.telnet = all.ftp = all.smb = all.ssh = all.remoteDesk = all.sftp = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        view = ui::CreateMainView(events);
        view->OfferActions(all);
        view->AddBoard({9}, "bench9");
        Run(c.steps);
        EXPECT_EQ(events.log, c.expected);
    }
}

// The copy menu on the list and the details, when the presenter wants it there: the item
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
    std::vector<std::wstring> copyItems;
    for (const ui::MenuItemLayout& item : ui::CopyMenuLayout().items) copyItems.push_back(Wide(item.text));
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
        view->ShowDetails({0x7F000001u, "old", "old", "old", "old"});
        view->ShowDetails({c.address, "02:1A:2B:3C:4D:5E", "dev1", "ARM64", "Board"});
        DWORD address = 1;
        EXPECT_EQ(SendMessageW(Control(ControlPart::Address), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)),
                  c.filledFields);
        EXPECT_EQ(address, c.address.value_or(0));
        EXPECT_EQ(TextOf(Control(ControlPart::Mac)), L"02:1A:2B:3C:4D:5E");
        EXPECT_EQ(TextOf(Control(ControlPart::HostName)), L"dev1");
        EXPECT_EQ(TextOf(Control(ControlPart::Info)), L"ARM64");
        EXPECT_EQ(TextOf(Control(ControlPart::Name)), L"Board");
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
        platform::ShowMessageBox("Tarnlight 1.4", platform::MessageIcon::None);
        order.push_back("handler returned");
    };
    RunWithSteps([&] { view->Run(); order.push_back("run returned"); }, {ChooseMenuItem(L"Version")},
                 [this] {
                     ADD_FAILURE() << "the run did not end";
                     view->Close();
                 });
    EXPECT_EQ(order, (Log{"box open, window hidden", "handler returned", "run returned"}));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.messages()[0].ownedByWindow);
    EXPECT_EQ(events.log, Log{"version"});
}

TEST_F(MainWindowTest, ClosedBeforeItRunsItNeverShows) {
    view->Close();
    view->Run();
    EXPECT_FALSE(IsWindowVisible(Window()));
}

}  // namespace
