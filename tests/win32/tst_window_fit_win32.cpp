// The Win32 windows fit their texts at the display's DPI, under Wine on a display: the address
// field shows every octet, the details' fields and the list's columns show typical texts
// whole, measured with each control's own font; and the dialogs open centred over the main
// window. scripts/wine-test runs it at Wine's 96 DPI, tests/win32/dpi_fit.sh at 96 and 192.

#include "platform/win32/main_window_handle_win32.h"
#include "support/quiet_main_view_events.h"
#include "ui/board_columns.h"
#include "ui/views.h"
#include "ui/win32/window_layout_win32.h"
#include "window_driver.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ui::ControlPart;

class NoNameEvents final : public ui::UserNameViewEvents {
public:
    void NameConfirmed(const std::string&) override {}
    std::string NameProblem(const std::string&) override { return {}; }
};

// The width of the text in the control's own font, in pixels.
int TextWidth(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return size.cx;
}

// Where an edit field draws its text.
int TextRoom(HWND field) {
    RECT room{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    return room.right - room.left;
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::wstring Wide(const std::string& text) { return {text.begin(), text.end()}; }

// Texts as boards announce them, among the widest each column and field shows.
ui::BoardRow TypicalRow() {
    ui::BoardRow row;
    row.board = {1};
    row.hostName = "rack-c-05-spare";
    row.address = "192.168.100.200";
    row.mac = "00:1A:2B:3C:4D:5E";
    row.info = "Cortex-M7 rev 2";
    row.name = "Rack c slot 05 spare";
    row.lastHeard = "2027-01-05 14:03:22";
    row.state = "Remembered, not heard yet";
    return row;
}

class WindowFitTest : public testing::Test {
protected:
    HWND Window() const { return platform::win32::MainWindowHandle(); }
    HWND Control(ControlPart part) const { return ControlOf(Window(), ui::MainWindowLayout(), part); }

    void Run(std::vector<Step> steps) {
        steps.insert(steps.begin(), [] {});  // shown once its queue is first empty
        steps.push_back([this] { view->Close(); });
        RunWithSteps([this] { view->Run(); }, std::move(steps), [this] {
            ADD_FAILURE() << "the run did not end";
            view->Close();
        });
    }

    QuietMainViewEvents events;
    std::unique_ptr<ui::MainView> view = ui::CreateMainView(events);
};

// The program's manifest (linked into this suite as into the program) says it draws at the
// display's DPI itself, which Windows otherwise draws at 96 and stretches; and it sees the
// display's DPI (dpi_fit.sh names the one it set).
TEST_F(WindowFitTest, SeesTheDisplaysDpi) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest";
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                               SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << manifest;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(IsProcessDPIAware());
    if (const char* expected = std::getenv("TARNLIGHT_TEST_DPI")) {
        EXPECT_EQ(dpi, std::atoi(expected));
    }
}

// Each octet in its own field, whole: read back, and measured in the field's font against the
// room it draws in (a field too narrow keeps its text but shows only part of it).
TEST_F(WindowFitTest, AddressFieldShowsEveryOctet) {
    const struct {
        const char* name;
        std::uint32_t address;
        std::vector<std::wstring> octets;
    } cases[] = {
        {"loopback", 0x7F00000Bu, {L"127", L"0", L"0", L"11"}},
        {"three_digits_each", 0xC0A864C8u, {L"192", L"168", L"100", L"200"}},
        {"widest", 0xFFFFFFFFu, {L"255", L"255", L"255", L"255"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->ShowDetails({c.address, "", "", "", "", "", "", ""});
        const std::vector<HWND> fields = Children(Control(ControlPart::Address));
        ASSERT_EQ(fields.size(), 4u);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(TextOf(fields[i]), c.octets[i]) << "octet " << i;
            EXPECT_LE(TextWidth(fields[i], c.octets[i]), TextRoom(fields[i])) << "octet " << i;
        }
        DWORD shown = 0;
        SendMessageW(Control(ControlPart::Address), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&shown));
        EXPECT_EQ(shown, c.address);
    }
}

// The details' fields show typical texts whole, in their own font.
TEST_F(WindowFitTest, DetailFieldsFitTypicalTexts) {
    const ui::BoardRow row = TypicalRow();
    view->ShowDetails({0xC0A864C8u, row.mac, row.hostName, row.info, row.name, "", "12 min ago", ""});
    const struct {
        ControlPart part;
        std::string text;
    } fields[] = {
        {ControlPart::Mac, row.mac},
        {ControlPart::HostName, row.hostName},
        {ControlPart::Info, row.info},
        {ControlPart::Name, row.name},
        {ControlPart::LastHeard, "12 min ago"},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.text);
        HWND control = Control(field.part);
        EXPECT_LE(TextWidth(control, Wide(field.text)), TextRoom(control));
    }
}

// The labels' and buttons' texts fit on their one line, in the window's font: the main window's
// and the user-name dialog's, built from their layouts.
TEST_F(WindowFitTest, LabelsAndButtonsFitTheirTexts) {
    HWND userName = nullptr;
    // The children are in the layout's order.
    const auto check = [](HWND window, const ui::WindowLayout& layout) {
        const std::vector<HWND> children = Children(window);
        ASSERT_EQ(children.size(), layout.controls.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            const ui::ControlLayout& control = layout.controls[i];
            const bool labelled = control.kind == ui::ControlKind::Label || control.kind == ui::ControlKind::Button;
            if (!labelled || !control.shown) continue;
            SCOPED_TRACE(control.text);
            RECT room{};
            GetClientRect(children[i], &room);
            HDC dc = GetDC(children[i]);
            HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(children[i], WM_GETFONT, 0, 0)));
            RECT text{};
            DrawTextW(dc, Wide(control.text).c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
            SelectObject(dc, before);
            ReleaseDC(children[i], dc);
            // A button's frame takes a few pixels on each side.
            const int frame = control.kind == ui::ControlKind::Button ? 4 * GetSystemMetrics(SM_CXEDGE) : 0;
            EXPECT_LE(text.right - text.left, room.right - room.left - frame);
        }
    };
    check(Window(), ui::MainWindowLayout());
    NoNameEvents names;
    RunWithSteps([&] { ui::CreateUserNameView()->Run("alice", names); },
                 {[] {},
                  [&] {
                      userName = FindWindowW(nullptr, L"Tarnlight - SSH User");
                      if (userName) check(userName, ui::UserNameDialogLayout());
                  },
                  [&] { PostMessageW(userName, WM_COMMAND, IDCANCEL, 0); }},
                 [&] { PostMessageW(FindWindowW(nullptr, L"Tarnlight - SSH User"), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_NE(userName, nullptr);
}

// Each column is at least as wide as the list itself makes it to fit a row of typical texts
// and its title.
TEST_F(WindowFitTest, ColumnsFitTypicalTexts) {
    view->ShowBoards({TypicalRow()});
    HWND list = Control(ControlPart::DeviceList);
    for (int column = 0; column < ui::kBoardColumnCount; ++column) {
        SCOPED_TRACE(ui::BoardColumnLooks()[static_cast<std::size_t>(column)].title);
        const auto width = [&] { return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0)); };
        const int given = width();
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        const int content = width();
        int title = 0;
        // On the last column the title's size is the rest of the list's width.
        if (column + 1 < ui::kBoardColumnCount) {
            SendMessageW(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
            title = width();
        }
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(given, 0));
        EXPECT_GE(given, content);
        EXPECT_GE(given, title);
    }
}

// The rectangle centred over the owner's, moved into the owner's work area where it would
// leave it.
RECT CentredOver(HWND owner, const RECT& dialog) {
    RECT over{};
    GetWindowRect(owner, &over);
    const int width = dialog.right - dialog.left, height = dialog.bottom - dialog.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    LONG left = (over.left + over.right - width) / 2, top = (over.top + over.bottom - height) / 2;
    left = std::max(work.left, std::min(left, work.right - width));
    top = std::max(work.top, std::min(top, work.bottom - height));
    return {left, top, left + width, top + height};
}

// Both dialogs open centred over the main window, wherever it is (the user-name dialog has
// no owner, so the main window stays usable, but opens over it all the same).
TEST_F(WindowFitTest, DialogsOpenCentredOverTheMainWindow) {
    const auto openDialog = [](const wchar_t* caption) { return FindWindowW(nullptr, caption); };
    const struct {
        const char* name;
        const wchar_t* caption;
        std::function<void()> open;
    } cases[] = {
        {"user_name", L"Tarnlight - SSH User",
         [] {
             NoNameEvents names;
             ui::CreateUserNameView()->Run("alice", names);
         }},
        {"own_actions", L"Tarnlight - Own actions", [] { ui::CreateUserActionsView()->Edit("Web page|http://{ip}/\n", {}); }},
    };
    const POINT places[] = {{0, 0}, {60, 40}};
    for (const auto& c : cases) {
        for (const POINT& place : places) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(place.x) + "," + std::to_string(place.y));
            view = ui::CreateMainView(events);
            RECT seen{}, expected{};
            bool found = false;
            Run({[&] { SetWindowPos(Window(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
                 [&] {
                     RunWithSteps(c.open,
                                  {[] {},
                                   [&] {
                                       HWND dialog = openDialog(c.caption);
                                       found = dialog && IsWindowVisible(dialog);
                                       if (!found) return;
                                       GetWindowRect(dialog, &seen);
                                       expected = CentredOver(Window(), seen);
                                   },
                                   [&] { PostMessageW(openDialog(c.caption), WM_COMMAND, IDCANCEL, 0); }},
                                  [&] { PostMessageW(openDialog(c.caption), WM_COMMAND, IDCANCEL, 0); });
                 }});
            ASSERT_TRUE(found);
            EXPECT_EQ(seen.left, expected.left);
            EXPECT_EQ(seen.top, expected.top);
        }
    }
}

}  // namespace
