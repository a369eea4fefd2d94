// The main window's Qt view on real widgets: built as the layout says, rows in the user's
// order, the user's doings reported in the program's words, the board menu, the details, and
// how it closes. The list's columns, filter and resizing have their own suite.

#include "ui/qt/main_window_qt.h"
#include "support/qt_widget_checks.h"

#include "platform/message_box.h"
#include "platform/program_end.h"
#include "main_window_fixture.h"
#include "support/message_box_catcher.h"
#include "ui/built_in_actions.h"
#include "ui/qt/address_field_qt.h"
#include "ui/qt/board_list_model_qt.h"
#include "ui/qt/board_list_qt.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

using ui::ControlPart;
using Log = std::vector<std::string>;

QAction* MenuBarItem(const QMainWindow& window, const QString& text) {
    for (QAction* menu : window.menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            if (item->text() == text) return item;
    return nullptr;
}

// The letter after a lone '&' of a menu text, in lower case; empty for none ("&&" is an ampersand).
QString Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// Each item of the menu has a mnemonic, none the same as another's.
void ExpectMnemonicsOfTheirOwn(const QString& menu, const QList<QAction*>& items) {
    std::map<QString, QString> taken;
    for (const QAction* item : items) {
        if (item->isSeparator() || !item->isVisible() || item->text() == "(none)") continue;
        const QString letter = Mnemonic(item->text());
        EXPECT_NE(letter, "") << menu.toStdString() << ": " << item->text().toStdString();
        const auto [place, fresh] = taken.emplace(letter, item->text());
        EXPECT_TRUE(letter.isEmpty() || fresh) << menu.toStdString() << ": " << item->text().toStdString()
                                               << " and " << place->second.toStdString();
    }
}

QString TextOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return {};
}



// A main window of its own: the menu bar with its menus, items and shortcuts; the find row,
// the list and the details side by side in a splitter, the action buttons in a row above Clear
// and Exit; the status line in the status bar; the program's icon; nothing offered yet.
TEST_F(MainWindowTest, BuiltAsAMainWindowOfLayouts) {
    auto* splitter = window.findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(list()));
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(part(ControlPart::Mac)));
    EXPECT_TRUE(window.statusBar()->isAncestorOf(part(ControlPart::Status)));
    auto centre = [&](ControlPart p) { return part(p)->mapTo(&window, part(p)->rect().center()); };
    EXPECT_LT(centre(ControlPart::Filter).y(), centre(ControlPart::DeviceList).y());
    EXPECT_LT(centre(ControlPart::DeviceList).x(), centre(ControlPart::Mac).x());
    const ControlPart rowOrder[] = {ControlPart::Ssh, ControlPart::Sftp, ControlPart::Telnet,
                                    ControlPart::Ftp, ControlPart::Smb,  ControlPart::RemoteDesk};
    for (std::size_t i = 0; i + 1 < std::size(rowOrder); ++i) {
        EXPECT_EQ(centre(rowOrder[i]).y(), centre(rowOrder[i + 1]).y());
        EXPECT_LT(centre(rowOrder[i]).x(), centre(rowOrder[i + 1]).x());
    }
    EXPECT_LT(centre(ControlPart::Ssh).y(), centre(ControlPart::Clear).y());
    EXPECT_LT(centre(ControlPart::Clear).x(), centre(ControlPart::Exit).x());
    const std::pair<ControlPart, const char*> texts[] = {
        {ControlPart::Ssh, "SSH"},     {ControlPart::Sftp, "SFTP"}, {ControlPart::Telnet, "Telnet"},
        {ControlPart::Ftp, "FTP"},     {ControlPart::Smb, "SMB"},   {ControlPart::RemoteDesk, "Remote Desk"},
        {ControlPart::Clear, "Clear"}, {ControlPart::Exit, "Exit"}};
    for (const auto& [p, text] : texts) EXPECT_EQ(TextOf(part(p)), text);
    QStringList titles;
    for (QGroupBox* box : window.findChildren<QGroupBox*>()) titles << box->title();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Actions", "Available Devices", "Device information"}));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    for (QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)}) EXPECT_TRUE(sizes.contains(size));

    std::map<QString, QStringList> menus;
    for (QAction* menu : window.menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            if (item->isVisible())
                menus[menu->text()] << item->text() + (item->shortcut().isEmpty() ? "" : "\t" + item->shortcut().toString());
    EXPECT_EQ(menus, (std::map<QString, QStringList>{
                         {"&Settings", {"&Target Username", "&Own actions...", "&Remember boards", "&Notify me"}},
                         {"&Boards", {"Fi&nd\tCtrl+F", "Remove &silent boards...", "&Forget board", "", "Save list &as..."}},
                         {"A&ctions", {"&SSH\tCtrl+Shift+S", "SFT&P\tCtrl+Shift+P", "&Telnet\tCtrl+Shift+T",
                                       "&FTP\tCtrl+Shift+F", "S&MB\tCtrl+Shift+M", "&Remote Desk\tCtrl+Shift+R",
                                       "", "(none)"}},
                         {"&About", {"&Version"}}}));
    for (ControlPart p : rowOrder) EXPECT_FALSE(part(p)->isEnabled());

    window.SetTitle("Tarnlight 1.4");
    window.ShowStatus("Listening on UDP port 4242: 3 boards listed");
    EXPECT_EQ(window.windowTitle(), "Tarnlight 1.4");
    EXPECT_EQ(TextOf(part(ControlPart::Status)), "Listening on UDP port 4242: 3 boards listed");
}

// Every control a screen reader can land on has a name; each field's label is tied to it.
TEST_F(MainWindowTest, FieldsAreNamedByTheirLabels) {
    const struct {
        ControlPart part;
        const char* name;
        const char* label;  // the label tied to the field; null for none
    } cases[] = {
        {ControlPart::Filter, "Find", "Fi&nd:"},
        {ControlPart::DeviceList, "Available Devices", nullptr}, {ControlPart::Address, "IP address", "IP address:"},
        {ControlPart::Mac, "MAC address", "MAC address:"},       {ControlPart::HostName, "Ident", "Ident:"},
        {ControlPart::Info, "Device Info", "Device Info:"},      {ControlPart::Name, "Device Name", "Device Name:"},
        {ControlPart::Site, "Site", "Site:"},
        {ControlPart::LastHeard, "Last heard", "Last heard:"},   {ControlPart::Conflict, "Conflict", "Conflict:"},
        {ControlPart::Telnet, "Telnet", nullptr},                {ControlPart::Exit, "Exit", nullptr},
    };
    std::map<QWidget*, QString> buddies;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy()) buddies[label->buddy()] = label->text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccessibleName(part(c.part)), c.name);
        EXPECT_EQ(buddies[part(c.part)], c.label ? c.label : "");
    }
    for (int i = 0; i < ui::qt::AddressField::kFields; ++i)
        EXPECT_EQ(AccessibleName(window.addressField()->field(i)), "IP address");
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && !w->isHidden() && !qobject_cast<QMenu*>(w)) {
            EXPECT_NE(AccessibleName(w), "") << w->metaObject()->className();
        }
}

// From the list, Tab visits the seven read-only fields, then the enabled buttons in the
// layout's order, then the filter field, and comes back to the list; what is not offered, or
// hidden, is passed by.
TEST_F(MainWindowTest, TabOrderSkipsWhatIsNotOffered) {
    const std::vector<ControlPart> fields = {ControlPart::Mac,  ControlPart::HostName, ControlPart::Info,
                                             ControlPart::Name, ControlPart::Site,     ControlPart::LastHeard,
                                             ControlPart::Conflict};
    const struct {
        const char* name;
        ui::OfferedActions offered;
        std::vector<ControlPart> after;  // after the fields
    } cases[] = {
        {"nothing_offered", {}, {ControlPart::Clear, ControlPart::Exit}},
        {"arm64_board", ui::OfferedActions::Of({ui::Action::Smb, ui::Action::Ssh, ui::Action::RemoteDesk, ui::Action::Sftp}),
         {ControlPart::Clear, ControlPart::Exit, ControlPart::Ssh, ControlPart::RemoteDesk, ControlPart::Smb,
          ControlPart::Sftp}},
        {"other_board", ui::OfferedActions::Of({ui::Action::Telnet, ui::Action::Ftp}),
         {ControlPart::Telnet, ControlPart::Clear, ControlPart::Exit, ControlPart::Ftp}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.OfferActions(c.offered);
        list()->setFocus();
        std::vector<ControlPart> expected = fields;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        expected.push_back(ControlPart::Filter);
        expected.push_back(ControlPart::DeviceList);
        std::vector<ControlPart> visits;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visits.push_back(focusedPart());
        }
        EXPECT_EQ(visits, expected);
    }
}

// Buttons, menus, the keyboard and the mouse, each to its report. Enter presses a focused
// button and otherwise means Exit; Escape and the close box mean Exit too.
TEST_F(MainWindowTest, TheUsersDoingsBecomeReports) {
    window.OfferActions(ui::OfferedActions::Of({ui::Action::Telnet, ui::Action::Ftp, ui::Action::Smb, ui::Action::Ssh,
                                                ui::Action::RemoteDesk, ui::Action::Sftp},
                                               {}, true));
    add(7, "alpha");
    ASSERT_TRUE(caughtUp());
    auto menuItem = [&](const char* text) {
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == text) return action;
        return static_cast<QAction*>(nullptr);
    };
    auto keyOn = [&](ControlPart p, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        part(p)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    auto ctrlShift = [&](ControlPart p, Qt::Key key) { keyOn(p, key, Qt::ControlModifier | Qt::ShiftModifier); };
    const struct {
        const char* name;
        std::function<void()> act;
        Log expected;
    } cases[] = {
        {"telnet", [&] { QTest::mouseClick(part(ControlPart::Telnet), Qt::LeftButton); }, {"action Telnet"}},
        {"ftp", [&] { QTest::mouseClick(part(ControlPart::Ftp), Qt::LeftButton); }, {"action FTP"}},
        {"smb", [&] { QTest::mouseClick(part(ControlPart::Smb), Qt::LeftButton); }, {"action SMB"}},
        {"ssh", [&] { QTest::mouseClick(part(ControlPart::Ssh), Qt::LeftButton); }, {"action SSH"}},
        {"remote_desk", [&] { QTest::mouseClick(part(ControlPart::RemoteDesk), Qt::LeftButton); },
         {"action Remote Desk"}},
        {"sftp", [&] { QTest::mouseClick(part(ControlPart::Sftp), Qt::LeftButton); }, {"action SFTP"}},
        {"clear", [&] { QTest::mouseClick(part(ControlPart::Clear), Qt::LeftButton); }, {"clear"}},
        {"exit", [&] { QTest::mouseClick(part(ControlPart::Exit), Qt::LeftButton); }, {"exit"}},
        {"target_username_menu", [&] { menuItem("&Target Username")->trigger(); }, {"user name"}},
        {"version_menu", [&] { menuItem("&Version")->trigger(); }, {"version"}},
        {"own_actions_menu", [&] { menuItem("&Own actions...")->trigger(); }, {"edit own actions"}},
        {"remember_boards_menu", [&] { menuItem("&Remember boards")->trigger(); }, {"remember"}},
        {"remember_boards_again", [&] { menuItem("&Remember boards")->trigger(); }, {"do not remember"}},
        {"notify_menu", [&] { menuItem("&Notify me")->trigger(); }, {"notify"}},
        {"notify_again", [&] { menuItem("&Notify me")->trigger(); }, {"do not notify"}},
        {"remove_silent_menu", [&] { menuItem("Remove &silent boards...")->trigger(); }, {"remove silent"}},
        {"forget_menu", [&] { menuItem("&Forget board")->trigger(); }, {"forget"}},
        {"save_list_menu", [&] { menuItem("Save list &as...")->trigger(); }, {"save list"}},
        {"find_menu_reports_nothing", [&] { menuItem("Fi&nd")->trigger(); }, {}},
        {"actions_menu_item", [&] { menuItem("&Telnet")->trigger(); }, {"action Telnet"}},
        {"ctrl_shift_s_on_the_list", [&] { ctrlShift(ControlPart::DeviceList, Qt::Key_S); }, {"action SSH"}},
        {"ctrl_shift_p_in_find", [&] { ctrlShift(ControlPart::Filter, Qt::Key_P); }, {"action SFTP"}},
        {"ctrl_shift_t_on_a_field", [&] { ctrlShift(ControlPart::Mac, Qt::Key_T); }, {"action Telnet"}},
        {"ctrl_shift_f_on_a_button", [&] { ctrlShift(ControlPart::Exit, Qt::Key_F); }, {"action FTP"}},
        {"ctrl_shift_m", [&] { ctrlShift(ControlPart::DeviceList, Qt::Key_M); }, {"action SMB"}},
        {"ctrl_shift_r", [&] { ctrlShift(ControlPart::DeviceList, Qt::Key_R); }, {"action Remote Desk"}},
        {"enter_on_clear_clears", [&] { keyOn(ControlPart::Clear, Qt::Key_Return); }, {"clear"}},
        {"keypad_enter_on_ssh", [&] { keyOn(ControlPart::Ssh, Qt::Key_Enter, Qt::KeypadModifier); },
         {"action SSH"}},
        {"space_on_ftp", [&] { keyOn(ControlPart::Ftp, Qt::Key_Space); }, {"action FTP"}},
        {"enter_on_list_exits", [&] { keyOn(ControlPart::DeviceList, Qt::Key_Return); }, {"exit"}},
        {"enter_in_field_exits", [&] { keyOn(ControlPart::Mac, Qt::Key_Return); }, {"exit"}},
        {"escape_on_button_exits", [&] { keyOn(ControlPart::Clear, Qt::Key_Escape); }, {"exit"}},
        {"escape_on_list_exits", [&] { keyOn(ControlPart::DeviceList, Qt::Key_Escape); }, {"exit"}},
        {"escape_in_the_empty_filter_exits", [&] { keyOn(ControlPart::Filter, Qt::Key_Escape); }, {"exit"}},
        {"close_box_exits", [&] { window.close(); }, {"exit"}},
        {"click_chooses", [&] { clickRow(0); }, {"chosen 7"}},
        {"double_click_activates", [&] { QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(0)); },
         {"activated"}},
        {"double_click_on_empty_space_is_nothing", [&] {
             QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {},
                                {list()->viewport()->width() / 2, list()->viewport()->height() - 2});
         }, {}},
        {"ctrl_c_on_list_copies_the_address", [&] {
             QApplication::clipboard()->setText("before");
             keyOn(ControlPart::DeviceList, Qt::Key_C, Qt::ControlModifier);
         }, {"copy address"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        c.act();
        EXPECT_EQ(events.log, c.expected);
        EXPECT_TRUE(window.isVisible());  // the view decides nothing: only Close hides it
    }
    // Ctrl+C was the presenter's: the view copied no row text of its own.
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

// Alt alone, or F10, takes the menu bar on its first menu; Alt with a letter no menu has
// opens none.
TEST_F(MainWindowTest, AltAloneOrF10OpensTheMenuBar) {
    QMenuBar* bar = window.menuBar();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), nullptr);
    QTest::keyPress(focus, Qt::Key_Alt);
    QTest::keyRelease(focus, Qt::Key_Alt);
    EXPECT_NE(bar->activeAction(), nullptr);
    bar->setActiveAction(nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), bar->actions().value(0));
    bar->setActiveAction(nullptr);
    EXPECT_TRUE(events.log.empty());
}

// Every menu and item has a mnemonic, unique within its menu: the menu bar's, each menu's,
// and the board menu's with the own actions of the shipped examples.
TEST_F(MainWindowTest, EveryMenuAndItemHasAMnemonicOfItsOwn) {
    window.ShowUserActions({"&Web page", "Serial &console", "Copy SSH &key"});
    ExpectMnemonicsOfTheirOwn("menu bar", window.menuBar()->actions());
    for (QAction* menu : window.menuBar()->actions()) ExpectMnemonicsOfTheirOwn(menu->text(), menu->menu()->actions());
    add(1, "alpha");
    ASSERT_TRUE(caughtUp());
    clickRow(0);
    RightClick(list()->viewport(), rowCentre(0));
    QMenu* boardMenu = OpenPopup();
    ASSERT_NE(boardMenu, nullptr);
    ExpectMnemonicsOfTheirOwn("board menu", boardMenu->actions());
    boardMenu->close();
}

// The Actions menu's built-in items are enabled exactly as their buttons, and their shortcuts
// start only what is offered.
TEST_F(MainWindowTest, TheActionsMenuOffersWhatTheButtonsDo) {
    add(1, "alpha");
    ASSERT_TRUE(caughtUp());
    const struct {
        const char* name;
        ui::OfferedActions offered;
    } cases[] = {
        {"nothing", {}},
        {"arm64", ui::OfferedActions::Of({ui::Action::Smb, ui::Action::Ssh, ui::Action::RemoteDesk, ui::Action::Sftp})},
        {"other", ui::OfferedActions::Of({ui::Action::Telnet, ui::Action::Ftp})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.OfferActions(c.offered);
        for (const ui::BuiltInAction& action : ui::BuiltInActions()) {
            SCOPED_TRACE(action.label);
            QAction* item = MenuBarItem(window, action.menuText);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->isEnabled(), c.offered.Has(action.action));
            EXPECT_EQ(part(action.part)->isEnabled(), c.offered.Has(action.action));
            events.log.clear();
            list()->setFocus();
            QTest::keyClick(list(), static_cast<Qt::Key>(action.key), Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(events.log, c.offered.Has(action.action) ? Log{std::string("action ") + action.label} : Log{});
        }
    }
}

// By the user's locale, letter case not significant, equal texts in the order they came; each
// row holds its board.
TEST_F(MainWindowTest, RowsTakeTheirSortedPlace) {
    const struct {
        const char* name;
        std::vector<std::pair<std::uint64_t, const char*>> added;
        QStringList texts;
        std::vector<std::uint64_t> boards;
    } cases[] = {
        {"case_is_not_significant", {{1, "beta"}, {2, "Gamma"}, {3, "alpha"}}, {"alpha", "beta", "Gamma"}, {3, 1, 2}},
        {"empty_text_first", {{1, "b"}, {2, ""}}, {"", "b"}, {2, 1}},
        {"equal_texts_in_arrival_order", {{1, "beta"}, {2, "alpha"}, {3, "beta"}, {4, "Beta"}},
         {"alpha", "beta", "beta", "Beta"}, {2, 1, 3, 4}},
        // Text order, not numbers: as the list has always sorted.
        {"digits_compare_as_text", {{1, "dev9"}, {2, "dev10"}}, {"dev10", "dev9"}, {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.ClearBoards();
        for (const auto& [serial, text] : c.added) add(serial, text);
        ASSERT_TRUE(caughtUp());
        EXPECT_EQ(shownTexts(), c.texts);
        EXPECT_EQ(shownBoards(), c.boards);
    }
    EXPECT_TRUE(events.log.empty());
}

// Only the user moves the choice, and only the user's moves are reported: rows added around
// the chosen one and a Clear are not; a Ctrl+click or a click on empty space takes nothing away.
TEST_F(MainWindowTest, TheChoiceIsTheUsersAlone) {
    add(1, "dev1");
    add(2, "dev2");
    add(3, "dev3");
    ASSERT_TRUE(caughtUp());
    clickRow(1);
    EXPECT_EQ(events.log, Log{"chosen 2"});
    add(4, "aaa");
    add(5, "zzz");
    ASSERT_TRUE(caughtUp());
    EXPECT_EQ(window.boardList()->chosen(), discovery::BoardId{2});
    EXPECT_EQ(list()->selectionModel()->selectedRows().value(0).row(), 2);
    clickRow(2, Qt::ControlModifier);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, {5, list()->viewport()->height() - 2});
    EXPECT_EQ(window.boardList()->chosen(), discovery::BoardId{2});
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(events.log, (Log{"chosen 2", "chosen 1"}));

    window.ClearBoards();
    EXPECT_EQ(window.boardList()->chosen(), std::nullopt);
    EXPECT_TRUE(shownTexts().isEmpty());
    add(1, "dev1");  // the same board, listed anew, is chosen anew
    ASSERT_TRUE(caughtUp());
    clickRow(0);
    EXPECT_EQ(events.log, (Log{"chosen 2", "chosen 1", "chosen 1"}));
}

// A flood reaches the view in batches; the chosen row keeps its board throughout, and every
// row lands at its sorted place.
TEST_F(MainWindowTest, AFloodKeepsTheChoiceAndTheOrder) {
    add(1000, "k-mid");
    ASSERT_TRUE(caughtUp());
    clickRow(0);
    for (std::uint64_t i = 0; i < 300; ++i) add(i, (i % 2 ? "a-" : "z-") + std::to_string(1000 + i));
    ASSERT_TRUE(caughtUp());
    ASSERT_EQ(list()->model()->rowCount(), 301);
    const QStringList texts = shownTexts();
    for (int row : {0, 149, 150, 151, 300})
        EXPECT_EQ(texts[row].toStdString(), row < 150    ? "a-" + std::to_string(1001 + 2 * row)
                                            : row == 150 ? "k-mid"
                                                         : "z-" + std::to_string(1000 + 2 * (row - 151)));
    EXPECT_EQ(list()->selectionModel()->selectedRows().value(0).row(), 150);
    EXPECT_EQ(window.boardList()->chosen(), discovery::BoardId{1000});
    clickRow(300);
    EXPECT_EQ(events.log, (Log{"chosen 1000", "chosen 298"}));
}

const QStringList kBoardMenu = {"Copy &IP address", "Copy &MAC address", "Copy &host name", "Copy comm&and", "",
                                "(none)", "", "Edit &notes...", "&Forget board", "No&tify about this board"};

// The board menu, asked for in every way on every control that offers it; a right click on a
// row chooses it first, so that the menu is for the board clicked.
TEST_F(MainWindowTest, BoardMenuOnTheListAndTheDetails) {
    add(5, "bench5");
    add(6, "arm6");
    ASSERT_TRUE(caughtUp());
    auto rightClickOn = [&](ControlPart p) { RightClick(part(p), {5, 5}); };
    const struct {
        const char* name;
        std::function<void()> ask;
        const char* item;
        Log expected;
    } cases[] = {
        {"right_click_on_a_row", [&] { RightClick(list()->viewport(), rowCentre(1)); }, "Copy &IP address",
         {"chosen 5", "copy menu?", "copy address"}},
        {"shift_f10_on_the_list", [&] {
             list()->setFocus();
             QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
         }, "Copy &MAC address", {"copy menu?", "copy mac"}},
        {"inner_address_field", [&] {
             QWidget* field = window.addressField()->field(2);
             RightClick(field, field->rect().center());
         }, "Copy &host name", {"copy menu?", "copy host name"}},
        {"mac_field", [&] { rightClickOn(ControlPart::Mac); }, "Copy comm&and", {"copy menu?", "copy command"}},
        {"host_name_field", [&] { rightClickOn(ControlPart::HostName); }, "Copy &IP address",
         {"copy menu?", "copy address"}},
        {"info_field", [&] { rightClickOn(ControlPart::Info); }, "Copy &IP address", {"copy menu?", "copy address"}},
        {"name_field", [&] { rightClickOn(ControlPart::Name); }, "Copy &IP address", {"copy menu?", "copy address"}},
        {"last_heard_field", [&] { rightClickOn(ControlPart::LastHeard); }, "Copy &MAC address",
         {"copy menu?", "copy mac"}},
        {"conflict_field", [&] { rightClickOn(ControlPart::Conflict); }, "Copy &IP address",
         {"copy menu?", "copy address"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.log.clear();
        c.ask();
        QMenu* menu = OpenPopup();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(ItemTexts(menu), kBoardMenu);
        Choose(menu, c.item);
        EXPECT_EQ(OpenPopup(), nullptr);
        EXPECT_EQ(events.log, c.expected);
    }
    // Notify about this board: greyed until the presenter says whether the board is told.
    const struct {
        const char* name;
        std::optional<bool> notify;
        bool enabled, checked;
        Log expected;
    } notifyCases[] = {
        {"no_board", std::nullopt, false, false, {"copy menu?"}},
        {"not_told", false, true, false, {"copy menu?", "notify about board"}},
        {"told", true, true, true, {"copy menu?", "do not notify about board"}},
    };
    for (const auto& c : notifyCases) {
        SCOPED_TRACE(c.name);
        window.ShowBoardNotify(c.notify);
        events.log.clear();
        RightClick(list()->viewport(), rowCentre(1));
        QMenu* menu = OpenPopup();
        ASSERT_NE(menu, nullptr);
        QAction* item = menu->actions().last();
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(item->isChecked(), c.checked);
        if (c.enabled)
            Choose(menu, "No&tify about this board");
        else
            menu->close();
        EXPECT_EQ(events.log, c.expected);
    }
    // Buttons offer no copy menu: the presenter is not asked.
    events.log.clear();
    rightClickOn(ControlPart::Clear);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_TRUE(events.log.empty());
}

// Declined, the list shows no menu and a field keeps its own.
TEST_F(MainWindowTest, ADeclinedCopyMenuLeavesTheFieldItsOwn) {
    events.copyMenu = false;
    RightClick(list()->viewport(), {5, 5});
    EXPECT_EQ(OpenPopup(), nullptr);
    RightClick(part(ControlPart::Mac), {5, 5});
    QMenu* own = OpenPopup();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(ItemTexts(own).contains("Copy &IP address"));
    own->close();
    EXPECT_EQ(events.log, (Log{"copy menu?", "copy menu?"}));
}


// The details: no address leaves the address blank, 0 shows as 0.0.0.0; every field is
// read-only but readable, selectable and copyable.
TEST_F(MainWindowTest, DetailsShowTheBoardAndTakeNoTyping) {
    ui::qt::AddressField& address = *window.addressField();
    EXPECT_EQ(address.shownAddress(), std::nullopt);  // blank from the start
    const struct {
        const char* name;
        std::optional<std::uint32_t> address;
        QStringList fields;
    } cases[] = {
        {"an_address", 0xC0A80A07, {"192", "168", "10", "7"}},
        {"zero_is_not_blank", 0, {"0", "0", "0", "0"}},
        {"zeros_inside", 0x0A000001, {"10", "0", "0", "1"}},
        {"no_address_is_blank", std::nullopt, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.ShowDetails({c.address, "00:1A:2B:3C:4D:5E", "bench-7", "Cortex-A8", "Lab board", "lab2",
                            "12 s ago", "also at 10.0.0.9"});
        QStringList shown;
        for (int i = 0; i < ui::qt::AddressField::kFields; ++i) shown << address.field(i)->text();
        EXPECT_EQ(shown, c.fields);
        EXPECT_EQ(address.shownAddress(), c.address);
    }
    EXPECT_EQ(TextOf(part(ControlPart::Mac)), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(TextOf(part(ControlPart::HostName)), "bench-7");
    EXPECT_EQ(TextOf(part(ControlPart::Info)), "Cortex-A8");
    EXPECT_EQ(TextOf(part(ControlPart::Name)), "Lab board");
    EXPECT_EQ(TextOf(part(ControlPart::Site)), "lab2");
    EXPECT_EQ(TextOf(part(ControlPart::LastHeard)), "12 s ago");
    EXPECT_EQ(TextOf(part(ControlPart::Conflict)), "also at 10.0.0.9");

    window.ShowDetails({0xC0A80A07, "mac", "host", "info", "name", "", "", ""});
    for (int i = 0; i < ui::qt::AddressField::kFields; ++i) EXPECT_GE(DrawnContrast(address.field(i)), 4.5) << i;
    QLineEdit* second = address.field(1);
    QTest::mouseDClick(second, Qt::LeftButton, {}, second->rect().center());
    EXPECT_EQ(second->selectedText(), "168");
    QApplication::clipboard()->clear();
    QTest::keyClick(second, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "168");
    for (int i = 0; i < ui::qt::AddressField::kFields; ++i) QTest::keyClicks(address.field(i), "9.1");
    QTest::keyClicks(part(ControlPart::Name), "xyz");
    QTest::keyClicks(part(ControlPart::Conflict), "xyz");
    EXPECT_EQ(address.shownAddress(), 0xC0A80A07u);
    EXPECT_EQ(TextOf(part(ControlPart::Name)), "name");
    EXPECT_EQ(TextOf(part(ControlPart::Conflict)), "");
    EXPECT_TRUE(events.log.empty());
}

// Close from a handler that runs inside a nested loop (a message box): the window goes at
// once, the box with it, and Run returns only once that handler has returned; what the user
// does after Close is dropped.
TEST_F(MainWindowTest, CloseHidesAtOnceAndRunReturnsOnceHandlersHaveReturned) {
    window.hide();
    bool hiddenAtOnce = false;
    events.during = [&](const std::string& line) {
        if (line != "version") return;
        QTimer::singleShot(20, &window, [&] {
            window.Close();
            hiddenAtOnce = !window.isVisible();
            QTest::mouseClick(part(ControlPart::Clear), Qt::LeftButton);  // dropped
            platform::EndEverythingOpen();  // the program's end closes the box, as the presenter would
        });
        platform::ShowMessage("a box open over the window");
        events.log.push_back("handler returned");
    };
    QTimer::singleShot(0, &window, [&] {
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == "&Version") action->trigger();
    });
    window.Run();
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_EQ(events.log, (Log{"version", "handler returned"}));
}

TEST_F(MainWindowTest, ProgramEndOrAnEarlyCloseEndsRun) {
    window.hide();
    QTimer::singleShot(0, [] { platform::EndEverythingOpen(); });
    window.Run();  // returns: the test would time out otherwise
    EXPECT_FALSE(window.isVisible());

    RecordingViewEvents otherEvents;
    ui::qt::MainWindowQt other(otherEvents);
    other.Close();
    other.Run();
    EXPECT_FALSE(other.isVisible());
}

// The window owns the message boxes, and takes the keyboard focus back when one closes.
TEST_F(MainWindowTest, OwnsTheMessageBoxesAndTakesTheFocusBack) {
    MessageBoxCatcher catcher;
    platform::ShowMessage("Failed.");
    ASSERT_EQ(catcher.messages().size(), 1u);
    EXPECT_TRUE(catcher.messages()[0].ownedByWindow);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The filter field reports every edit. Escape there empties a field with text (reported as an
// edit) instead of leaving, and leaves once it is empty; Enter there moves on to the list.
// Ctrl+F and the label's mnemonic reach it from anywhere, Ctrl+F with its text selected.
TEST_F(MainWindowTest, TheFilterFieldAndItsKeys) {
    auto* filter = window.filterField();
    ASSERT_EQ(focusedPart(), ControlPart::DeviceList);  // the window opens on the list
    QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focusedPart(), ControlPart::Filter);
    QTest::keyClicks(filter, "ab");
    QTest::keyClick(filter, Qt::Key_Backspace);
    EXPECT_EQ(events.log, (Log{"filter a", "filter ab", "filter a"}));

    events.log.clear();
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(focusedPart(), ControlPart::DeviceList);
    QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focusedPart(), ControlPart::Filter);
    EXPECT_EQ(filter->selectedText(), "a");
    EXPECT_TRUE(events.log.empty());

    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_EQ(filter->text(), "");
    EXPECT_EQ(focusedPart(), ControlPart::Filter);
    EXPECT_EQ(events.log, Log{"filter "});
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_EQ(events.log, (Log{"filter ", "exit"}));

    part(ControlPart::Clear)->setFocus();
    QTest::keyClick(part(ControlPart::Clear), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(focusedPart(), ControlPart::Filter);
}

// Enter in Find chooses the first match and moves to the list, where Down goes on to the
// second; coming into the list another way, the first arrow chooses the row with the focus
// mark, so a single match can be chosen too.
TEST_F(MainWindowTest, EnterInFindChoosesTheFirstMatch) {
    auto* filter = window.filterField();
    auto enter = [&] {
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Return);
    };
    auto tabIn = [&] {
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Tab);
    };
    auto key = [&](Qt::Key k) { QTest::keyClick(list(), k); };
    const struct {
        const char* name;
        std::vector<discovery::BoardId> shown;  // what Find lets through
        std::function<void()> act;
        Log expected;
    } cases[] = {
        {"enter_then_down", {{2}, {3}, {4}}, [&] { enter(); key(Qt::Key_Down); }, {"chosen 2", "chosen 3"}},
        {"enter_on_a_single_match", {{3}}, [&] { enter(); }, {"chosen 3"}},
        {"enter_on_no_match", {}, [&] { enter(); }, {}},
        {"enter_with_the_first_chosen_already", {{1}, {2}}, [&] { clickRow(0); enter(); }, {"chosen 1"}},
        {"tab_in_then_down", {{1}, {2}, {3}, {4}}, [&] { tabIn(); key(Qt::Key_Down); key(Qt::Key_Down); },
         {"chosen 1", "chosen 2"}},
        {"tab_in_then_up_on_a_single_match", {{4}}, [&] { tabIn(); key(Qt::Key_Up); }, {"chosen 4"}},
        {"down_on_a_single_match", {{4}}, [&] { list()->setFocus(); key(Qt::Key_Down); key(Qt::Key_Down); },
         {"chosen 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.ClearBoards();
        for (std::uint64_t serial = 1; serial <= 4; ++serial) add(serial, "dev" + std::to_string(serial));
        ASSERT_TRUE(caughtUp());
        window.FilterBoards(c.shown);
        ASSERT_TRUE(caughtUp());
        events.log.clear();
        c.act();
        EXPECT_EQ(events.log, c.expected);
        EXPECT_EQ(focusedPart(), ControlPart::DeviceList);
        const QModelIndexList selected = list()->selectionModel()->selectedRows();
        EXPECT_EQ(selected.size(), c.expected.empty() ? 0 : 1);
    }
}

// From the keyboard the board menu opens at the chosen row, scrolled into view if it was not,
// whether the row was chosen by a click or by Enter in Find.
TEST_F(MainWindowTest, TheKeyboardOpensTheBoardMenuAtTheChosenRow) {
    const struct {
        const char* name;
        std::function<void()> choose;
        std::uint64_t board;
        bool menuKey;  // the platform's request for the Menu key, else Shift+F10
    } cases[] = {
        {"shift_f10_after_find", [&] {
             window.FilterBoards({{30}, {31}});
             window.filterField()->setFocus();
             QTest::keyClick(window.filterField(), Qt::Key_Return);
         }, 30, false},
        {"shift_f10_on_a_row_scrolled_away", [&] { clickRow(45); list()->scrollToTop(); }, 45, false},
        {"menu_key_on_a_row_scrolled_away", [&] { clickRow(50); list()->scrollToTop(); }, 50, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.ClearBoards();
        for (std::uint64_t serial = 0; serial < 60; ++serial) add(serial, "dev" + std::to_string(100 + serial));
        ASSERT_TRUE(caughtUp());
        c.choose();
        ASSERT_EQ(window.boardList()->chosen(), discovery::BoardId{c.board});
        list()->setFocus();
        if (c.menuKey) {
            const QPoint centre = list()->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, list()->mapToGlobal(centre));
            QApplication::sendEvent(list(), &request);
        } else {
            QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
        }
        QMenu* menu = OpenPopup();
        ASSERT_NE(menu, nullptr);
        const QModelIndex row = list()->selectionModel()->selectedRows().value(0);
        const QRect rowRect = list()->visualRect(row);
        EXPECT_TRUE(list()->viewport()->rect().contains(rowRect)) << "scrolled into view";
        EXPECT_EQ(menu->pos(), list()->viewport()->mapToGlobal(rowRect.bottomLeft()));
        menu->close();
        // The window's shortcuts work again once it is active after the popup.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
}

// The user's own actions by label in the action menu and in the board menu, each enabled as
// offered and reported by its index; without any, one disabled "(none)". Forget is enabled
// as offered, in both menus.
TEST_F(MainWindowTest, UserActionsInBothMenus) {
    window.OfferActions({});
    add(7, "alpha");
    ASSERT_TRUE(caughtUp());
    clickRow(0);
    QMenu* actionsMenu = nullptr;
    for (QAction* menu : window.findChild<QMenuBar*>()->actions())
        if (menu->text() == "A&ctions") actionsMenu = menu->menu();
    ASSERT_NE(actionsMenu, nullptr);
    // The built-in actions' items have their own test.
    auto shown = [](const QMenu* menu) {
        QStringList items;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator() && action->shortcut().isEmpty())
                items << action->text() + (action->isEnabled() ? "" : " (disabled)");
        return items;
    };
    auto forgetItem = [&] { return MenuBarItem(window, "&Forget board"); };
    EXPECT_EQ(shown(actionsMenu), QStringList{"(none) (disabled)"});

    // '&' marks the mnemonic, "&&" is an ampersand.
    window.ShowUserActions({"&Web page", "Tom && &Jerry", "Serial console"});
    window.OfferActions(ui::OfferedActions::Of({ui::Action::Telnet}, {true, false, true}, true));
    const QStringList expected{"&Web page", "Tom && &Jerry (disabled)", "Serial console"};
    EXPECT_EQ(shown(actionsMenu), expected);
    EXPECT_EQ(forgetItem()->text(), "&Forget board");
    EXPECT_TRUE(forgetItem()->isEnabled());
    events.log.clear();
    for (QAction* action : actionsMenu->actions())
        if (action->text() == "Serial console") action->trigger();
    EXPECT_EQ(events.log, Log{"own action 2"});

    events.log.clear();
    RightClick(list()->viewport(), rowCentre(0));
    QMenu* boardMenu = OpenPopup();
    ASSERT_NE(boardMenu, nullptr);
    EXPECT_EQ(shown(boardMenu), (QStringList{"Copy &IP address", "Copy &MAC address", "Copy &host name", "Copy comm&and"} +
                                 expected + QStringList{"Edit &notes...", "&Forget board", "No&tify about this board (disabled)"}));
    Choose(boardMenu, "&Web page");
    EXPECT_EQ(events.log, (Log{"copy menu?", "own action 0"}));

    window.OfferActions(ui::OfferedActions::Of({ui::Action::Telnet}, {false, false, false}, false));
    EXPECT_EQ(shown(actionsMenu),
              (QStringList{"&Web page (disabled)", "Tom && &Jerry (disabled)", "Serial console (disabled)"}));
    EXPECT_FALSE(forgetItem()->isEnabled());
    RightClick(list()->viewport(), rowCentre(0));
    boardMenu = OpenPopup();
    ASSERT_NE(boardMenu, nullptr);
    EXPECT_TRUE(shown(boardMenu).contains("&Forget board (disabled)"));
    boardMenu->close();

    window.ShowUserActions({});
    EXPECT_EQ(shown(actionsMenu), QStringList{"(none) (disabled)"});
}

// The Remember boards item shows what the presenter says and reports the user's click.
TEST_F(MainWindowTest, RememberBoardsIsChecked) {
    QAction* remember = MenuBarItem(window, "&Remember boards");
    ASSERT_NE(remember, nullptr);
    EXPECT_TRUE(remember->isCheckable());
    EXPECT_FALSE(remember->isChecked());
    window.ShowRememberBoards(true);
    EXPECT_TRUE(remember->isChecked());
    EXPECT_TRUE(events.log.empty());
    remember->trigger();
    EXPECT_EQ(events.log, Log{"do not remember"});
}

}  // namespace
