// The main window as the program runs it: the presenter on the real Qt view, the real device
// list, listener and sessions, stub client programs and the real store of a temporary user
// session. Boards are announced over loopback to the window's listener on a free port; the
// user's choice is a mouse click on the list.

#include "ui/main_presenter.h"

#include "announcement_builder.h"
#include "discovery/announcement.h"
#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "discovery/visible_text.h"
#include "platform/application.h"
#include "platform/datagram_sender.h"
#include "platform/program_end.h"
#include "platform/settings_store.h"
#include "sessions/settings_table.h"
#include "sessions/sessions.h"
#include "sessions/target_user.h"
#include "support/fake_gvfs.h"
#include "support/free_udp_port.h"
#include "support/message_box_catcher.h"
#include "support/qt_widget_checks.h"
#include "support/stub_programs.h"
#include "support/temporary_user_session_posix.h"
#include "support/udp_port_holder.h"
#include "ui/built_in_actions.h"
#include "ui/offered_actions.h"
#include "ui/qt/address_field_qt.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/main_window_qt.h"
#include "ui/views.h"
#include "ui/window_settings.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

// The name the sessions would use now (a read may store the default, as theirs do).
std::string StoredTargetUser() {
    sessions::Outcome read;
    return sessions::ReadTargetUser(read);
}

// The Remote Desktop client's settings for board dev1.
platform::StoreSection Dev1Server() {
    return sessions::SectionOf(sessions::SettingsSection::RemoteDesktopServer, "dev1");
}

using ui::ControlPart;

// The SMB clean-up reaches a stand-in GVfs on a bus of this test program's own.
const auto* const kBus = testing::AddGlobalTestEnvironment(new PrivateSessionBus);

constexpr ControlPart kActionButtons[] = {ControlPart::Telnet, ControlPart::Ftp, ControlPart::Smb,
                                          ControlPart::Ssh, ControlPart::RemoteDesk, ControlPart::Sftp};

struct Board {
    const char* ident;
    const char* info;
    std::uint32_t address;
    const char* name = "board";
    std::array<std::uint8_t, 6> mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
};

// The window with all it works on, as the application puts it together.
struct Window {
    explicit Window(std::uint16_t port)
        : listener(boards, port),
          userNameView(ui::CreateUserNameView()),
          userActionsView(ui::CreateUserActionsView()),
          notesView(ui::CreateBoardNotesView()),
          presenter({boards, listener, sessions, *userNameView, *userActionsView, discovery::SystemClock(), nullptr,
                     notesView.get()},
                    "1.4"),
          view(presenter) {
        presenter.Attach(view);
        view.show();
    }
    discovery::DeviceList boards;
    discovery::Listener listener;
    sessions::Sessions sessions;
    std::unique_ptr<ui::UserNameView> userNameView;
    std::unique_ptr<ui::UserActionsView> userActionsView;
    std::unique_ptr<ui::BoardNotesView> notesView;
    ui::MainPresenter presenter;
    ui::qt::MainWindowQt view;
};

class MainDialogTest : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(session_.isValid());
        port_ = FreeUdpPort();
        open(port_);
    }
    void TearDown() override { window_.reset(); }

    // A fresh window on the port, in place of the one before.
    void open(std::uint16_t port) {
        window_.reset();
        port_ = port;
        window_ = std::make_unique<Window>(port);
    }

    QWidget* widget(ControlPart part) const { return window_->view.control(part); }
    QWidget* frame() const { return &window_->view; }
    bool closed() const { return !frame()->isVisible(); }
    ui::qt::AddressField* addressField() const { return window_->view.addressField(); }
    QAbstractItemView* listView() const { return window_->view.boardList(); }
    sessions::Sessions& sessions() const { return window_->sessions; }

    // A real announcement of the board, its address in its text, from 127.0.0.<from>; returns
    // once the window's list holds it.
    void add(const Board& board, int from = 2) {
        AnnouncementFields f;
        f.ident = board.ident;
        f.deviceInfo = board.info;
        f.deviceName = board.name;
        f.mac = board.mac;
        f.addressText = discovery::FormatDottedAddress(board.address);
        f.length = 216;
        send(from, BuildAnnouncement(f));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->boards.FindDeviceByAddress(board.address); }, 5000))
            << board.ident;
    }

    // Clicks the list row of the board with the text, as the user would.
    void select(const std::string& ident) {
        QAbstractItemView* view = listView();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data().toString().toStdString() != discovery::VisibleText(ident)) continue;
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            ASSERT_EQ(view->currentIndex().row(), row);
            return;
        }
        FAIL() << "no row " << ident;
    }

    std::vector<ControlPart> enabledButtons() const {
        std::vector<ControlPart> out;
        for (ControlPart part : kActionButtons)
            if (widget(part)->isEnabled()) out.push_back(part);
        return out;
    }
    std::string text(ControlPart part) const {
        if (auto* edit = qobject_cast<QLineEdit*>(widget(part))) return edit->text().toStdString();
        if (auto* label = qobject_cast<QLabel*>(widget(part))) return label->text().toStdString();
        return {};
    }
    std::string status() const { return text(ControlPart::Status); }
    std::string listening(const std::string& boards) const {
        return "Listening on UDP port " + std::to_string(port_) + ": " + boards;
    }
    int listed() const { return listView()->model()->rowCount(); }

    // A real announcement from 127.0.0.<last> to the window's listener.
    void announce(int last, const std::string& ident) {
        AnnouncementFields f;
        f.ident = ident;
        f.length = 200;
        send(last, BuildAnnouncement(f));
    }
    void send(int last, const std::vector<std::uint8_t>& datagram) {
        platform::DatagramSender sender;
        ASSERT_TRUE(sender.Open(0x7F000000u | static_cast<std::uint32_t>(last)));
        ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), 0x7F000001u, port_));
    }

    // The part of the control that has the focus; None when it is none of the window's.
    ControlPart focusedPart() const {
        static const ControlPart parts[] = {
            ControlPart::Filter,     ControlPart::LastHeard, ControlPart::Conflict, ControlPart::Site,
            ControlPart::DeviceList, ControlPart::Address, ControlPart::Mac,  ControlPart::HostName,
            ControlPart::Info,       ControlPart::Name,    ControlPart::Telnet, ControlPart::Clear,
            ControlPart::Exit,       ControlPart::Ftp,     ControlPart::Ssh,  ControlPart::RemoteDesk,
            ControlPart::Smb,        ControlPart::Sftp};
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            for (ControlPart part : parts)
                if (widget(part) == w) return part;
        return ControlPart::None;
    }

    // A Remote Desktop hint the run wrote, which the exit routine must take away again.
    void storeRunsHint() {
        select("dev1");
        QTest::mouseClick(widget(ControlPart::RemoteDesk), Qt::LeftButton);
        ASSERT_TRUE(platform::StoreSectionExists(Dev1Server()).value());
        // The client's own record comes a moment later: let it come before what follows.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (const Invocation& record : stubs_.read())
                if (record.program == "xfreerdp") return true;
            return false;
        }, 5000));
    }

    TemporaryUserSession session_;
    StubPrograms& stubs_ = session_.stubs();
    std::uint16_t port_ = 0;
    std::unique_ptr<Window> window_;
};

QAction* MenuItem(QWidget* frame, const QString& text) {
    for (QAction* action : frame->findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}

std::vector<QWidget*> OpenUserNameDialogs() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Tarnlight - SSH User") out.push_back(w);
    return out;
}

// Whether a process of this machine runs the program file (a stub script, as its argument).
bool RunsProgram(const std::string& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream file(entry.path() / "cmdline");
        std::string cmdline((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (cmdline.find(path + '\0') != std::string::npos) return true;
    }
    return false;
}

QPushButton* Button(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Whether a stub recorded the start within a few seconds (a terminal stub records first).
bool Started(const StubPrograms& stubs, const Invocation& expected) {
    for (int tries = 0; tries < 50; ++tries) {
        const std::vector<Invocation> records = stubs.waitFor(1);
        if (std::find(records.begin(), records.end(), expected) != records.end()) return true;
        QTest::qWait(50);
    }
    return false;
}

TEST_F(MainDialogTest, StartsEmptyWithTitleIconAndNoActions) {
    EXPECT_EQ(frame()->windowTitle(), "Tarnlight 1.4");
    const QList<QSize> sizes = frame()->windowIcon().availableSizes();
    for (QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)}) EXPECT_TRUE(sizes.contains(size));
    EXPECT_TRUE(enabledButtons().empty());
    EXPECT_EQ(addressField()->shownAddress(), std::nullopt);  // blank, not 0.0.0.0
    // What the listener lists reaches the window's list.
    add({"alpha", "x", 0x7F000002});
    EXPECT_EQ(listed(), 1);
}

TEST_F(MainDialogTest, SelectionFillsThePanel) {
    add({"bench-7", "Cortex-A8", 0xC0A80A07, "Lab board"});
    select("bench-7");
    EXPECT_EQ(text(ControlPart::Name), "Lab board");
    EXPECT_EQ(text(ControlPart::Info), "Cortex-A8");
    EXPECT_EQ(text(ControlPart::HostName), "bench-7");
    EXPECT_EQ(text(ControlPart::Mac), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(addressField()->shownAddress(), 0xC0A80A07u);  // 192.168.10.7
}

TEST(IsArm64Device, OnlyTheExactText) {
    const struct {
        const char* info;
        bool arm64;
    } cases[] = {
        {"ARM64", true}, {"arm64", false}, {"ARM64 ", false}, {" ARM64", false},
        {"ARM64v8", false}, {"ARM6", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.info << '"');
        discovery::DeviceRecord record{};
        std::strcpy(record.deviceInfo, c.info);
        EXPECT_EQ(ui::IsArm64Device(record), c.arm64);
    }
    // A field filled to its end without a terminator is not read past.
    discovery::DeviceRecord full{};
    std::memset(full.deviceInfo, 'A', sizeof full.deviceInfo);
    std::memcpy(full.deviceInfo, "ARM64", 5);
    EXPECT_FALSE(ui::IsArm64Device(full));
}

TEST_F(MainDialogTest, ActionsFollowTheArm64Rule) {
    const std::vector<ControlPart> arm64 = {ControlPart::Smb, ControlPart::Ssh, ControlPart::RemoteDesk,
                                            ControlPart::Sftp};
    const std::vector<ControlPart> other = {ControlPart::Telnet, ControlPart::Ftp};
    const struct {
        const char* ident;
        const char* info;
        const std::vector<ControlPart>& enabled;
    } cases[] = {
        {"a1", "ARM64", arm64}, {"a2", "arm64", other},   {"a3", "ARM64 ", other},
        {"a4", "ARM64v8", other}, {"a5", "", other},     {"a6", "ARM64", arm64},
    };
    std::uint32_t address = 0x7F000010;
    for (const auto& c : cases) add({c.ident, c.info, address++});
    // Each selection replaces the set of the one before, in both directions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        select(c.ident);
        std::vector<ControlPart> expected;
        for (ControlPart part : kActionButtons)
            if (std::find(c.enabled.begin(), c.enabled.end(), part) != c.enabled.end())
                expected.push_back(part);
        EXPECT_EQ(enabledButtons(), expected);
    }
}

TEST_F(MainDialogTest, AddressZeroShowsZerosAndKeepsTheButtons) {
    add({"arm", "ARM64", 0x7F000003});
    add({"zero", "other", 0, "no address"});
    select("arm");
    select("zero");
    EXPECT_EQ(addressField()->shownAddress(), 0u);  // 0.0.0.0, no blank field
    EXPECT_EQ(text(ControlPart::Name), "no address");
    EXPECT_EQ(text(ControlPart::Info), "other");
    EXPECT_EQ(text(ControlPart::HostName), "zero");
    EXPECT_EQ(enabledButtons(),
              (std::vector<ControlPart>{ControlPart::Smb, ControlPart::Ssh, ControlPart::RemoteDesk, ControlPart::Sftp}));

    // SSH, SFTP and Remote Desk then do nothing; SMB acts on the board by its name.
    for (ControlPart part : {ControlPart::Ssh, ControlPart::Sftp, ControlPart::RemoteDesk})
        QTest::mouseClick(widget(part), Qt::LeftButton);
    EXPECT_TRUE(stubs_.waitFor(1, std::chrono::milliseconds(300)).empty());
    MessageBoxCatcher messages;
    QTest::mouseClick(widget(ControlPart::Smb), Qt::LeftButton);
    const std::vector<Invocation> records = stubs_.waitFor(4);
    EXPECT_NE(std::find(records.begin(), records.end(), Invocation{"xdg-open", {"smb://zero;Qel@zero/"}}),
              records.end());

    // After Clear, the first board selected has address 0: every button stays disabled.
    QTest::mouseClick(widget(ControlPart::Clear), Qt::LeftButton);
    add({"zero", "ARM64", 0});
    select("zero");
    EXPECT_TRUE(enabledButtons().empty());
}

TEST_F(MainDialogTest, ClearEmptiesListPanelAndButtons) {
    add({"one", "ARM64", 0x7F000004});
    add({"two", "other", 0x7F000005});
    select("one");
    MessageBoxCatcher messages;
    for (int round = 0; round < 2; ++round) {  // the second time on an empty list
        SCOPED_TRACE(round);
        QTest::mouseClick(widget(ControlPart::Clear), Qt::LeftButton);
        EXPECT_EQ(listed(), 0);
        EXPECT_EQ(addressField()->shownAddress(), std::nullopt);
        for (ControlPart part : {ControlPart::Info, ControlPart::Name, ControlPart::Mac, ControlPart::HostName})
            EXPECT_EQ(text(part), "") << static_cast<int>(part);
        EXPECT_TRUE(enabledButtons().empty());
    }
    QTest::qWait(20);
    EXPECT_TRUE(messages.messages().empty());
    // The listener's way in still works: a board heard again is listed anew.
    add({"one", "ARM64", 0x7F000004});
    EXPECT_EQ(listed(), 1);
}

// From the device list, Tab visits the read-only fields, then the enabled buttons in
// template order, and comes back through the filter field to the list; disabled and hidden
// controls are skipped.
TEST_F(MainDialogTest, TabOrderFromTheList) {
    const struct {
        const char* name;
        const char* info;  // null: nothing selected
        std::vector<ControlPart> visits;
    } cases[] = {
        {"nothing_selected", nullptr,
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Site, ControlPart::LastHeard,
          ControlPart::Conflict, ControlPart::Clear, ControlPart::Exit, ControlPart::Filter, ControlPart::DeviceList}},
        {"arm64_selected", "ARM64",
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Site, ControlPart::LastHeard,
          ControlPart::Conflict, ControlPart::Clear, ControlPart::Exit, ControlPart::Ssh, ControlPart::RemoteDesk,
          ControlPart::Smb, ControlPart::Sftp, ControlPart::Filter, ControlPart::DeviceList}},
        {"other_selected", "Cortex-M4",
         {ControlPart::Mac, ControlPart::HostName, ControlPart::Info, ControlPart::Name, ControlPart::Site, ControlPart::LastHeard,
          ControlPart::Conflict, ControlPart::Telnet, ControlPart::Clear, ControlPart::Exit, ControlPart::Ftp,
          ControlPart::Filter, ControlPart::DeviceList}},
    };
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    std::uint32_t address = 0x7F000020;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.info) {
            add({c.name, c.info, address++});
            select(c.name);
        } else {
            widget(ControlPart::DeviceList)->setFocus();
        }
        ASSERT_EQ(focusedPart(), ControlPart::DeviceList);
        std::vector<ControlPart> visits;
        for (std::size_t i = 0; i < c.visits.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visits.push_back(focusedPart());
        }
        EXPECT_EQ(visits, c.visits);
    }
}

TEST_F(MainDialogTest, EnterOnClearClearsInsteadOfExiting) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"one", "ARM64", 0x7F000004});
    widget(ControlPart::Clear)->setFocus();
    QTest::keyClick(widget(ControlPart::Clear), Qt::Key_Return);
    EXPECT_FALSE(closed());
    EXPECT_EQ(listed(), 0);
}

// Every way out runs the exit routine (it removes the run's Remote Desktop hint); Escape too,
// by our choice.
TEST_F(MainDialogTest, EveryWayOutRunsTheExitRoutine) {
    const struct {
        const char* name;
        std::function<void(MainDialogTest&)> leave;
    } cases[] = {
        {"enter_on_list", [](MainDialogTest& t) {
             t.widget(ControlPart::DeviceList)->setFocus();
             QTest::keyClick(t.widget(ControlPart::DeviceList), Qt::Key_Return);
         }},
        {"exit_button", [](MainDialogTest& t) { QTest::mouseClick(t.widget(ControlPart::Exit), Qt::LeftButton); }},
        {"escape", [](MainDialogTest& t) { QTest::keyClick(t.widget(ControlPart::DeviceList), Qt::Key_Escape); }},
        {"close_box", [](MainDialogTest& t) { t.frame()->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(FreeUdpPort());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        add({"dev1", "ARM64", 0x7F000002});
        storeRunsHint();
        c.leave(*this);
        EXPECT_TRUE(closed());
        EXPECT_FALSE(platform::StoreSectionExists(Dev1Server()).value());
    }
}

TEST_F(MainDialogTest, VersionBoxShowsTheTitleWithoutIcon) {
    QAction* version = nullptr;
    for (QAction* action : frame()->findChildren<QAction*>())
        if (action->text() == "&Version") version = action;
    ASSERT_NE(version, nullptr);
    MessageBoxCatcher catcher;
    version->trigger();
    ASSERT_EQ(catcher.messages().size(), 1u);
    const CaughtMessage& box = catcher.messages()[0];
    EXPECT_EQ(box.text, "Tarnlight 1.4");
    EXPECT_EQ(box.icon, platform::MessageIcon::None);
    EXPECT_EQ(box.caption, platform::ApplicationTitle());
    EXPECT_TRUE(box.ownedByWindow);
    EXPECT_FALSE(closed());
}

// Settings > Target Username opens dialog 135; what is confirmed there becomes the name the
// sessions use.
TEST_F(MainDialogTest, TargetUsernameMenuRunsTheUserNameDialog) {
    QAction* menuItem = nullptr;
    for (QAction* action : frame()->findChildren<QAction*>())
        if (action->text() == "&Target Username") menuItem = action;
    ASSERT_NE(menuItem, nullptr);
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != "Tarnlight - SSH User") continue;
            auto* edit = w->findChild<QLineEdit*>();
            QPushButton* ok = nullptr;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == "OK") ok = b;
            if (!edit || !ok) continue;
            seen = true;
            poll.stop();
            edit->setText("builder");
            ok->click();
        }
    });
    poll.start(10);
    MessageBoxCatcher messages;
    menuItem->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(StoredTargetUser(), "builder");
    EXPECT_TRUE(messages.texts().empty());
}

// While the SMB action waits for its password console, the window's events go on: timers
// fire and announcements are listed as they come, so none is lost to a full socket buffer.
TEST_F(MainDialogTest, SmbWaitKeepsListingBoards) {
    const std::uint16_t port = port_;
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"dev1", "ARM64", 0x7F000002});
    select("dev1");
    session_.stubs().setExitCode("gio", "info", 2);  // no connection yet: the console opens
    session_.stubs().hold("x-terminal-emulator");  // until every board is listed

    // Far more than the socket's default buffer holds while nobody reads (about 166).
    constexpr int kBatches = 12, kPerBatch = 50;
    const auto boards = DistinctBoards(kBatches * kPerBatch, 0x0A010001u);
    int batchesSent = 0;
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(0x7F000001));
    QTimer batches;
    QObject::connect(&batches, &QTimer::timeout, [&] {
        for (int i = 0; i < kPerBatch; ++i) {
            const auto& datagram = boards[std::size_t(batchesSent * kPerBatch + i)];
            (void)sender.SendTo(datagram.data(), int(datagram.size()), 0x7F000001, port);
        }
        if (++batchesSent == kBatches) batches.stop();
    });
    batches.start(20);
    // Listing goes on during the wait, or this never releases the console (then it gives up
    // after its own 20 s and the counts below fail).
    QTimer allListed;
    QObject::connect(&allListed, &QTimer::timeout, [&] {
        if (listed() == 1 + kBatches * kPerBatch)
            session_.stubs().release("x-terminal-emulator");
    });
    allListed.start(20);

    QTest::mouseClick(widget(ControlPart::Smb), Qt::LeftButton);  // returns when the console has closed
    EXPECT_EQ(batchesSent, kBatches);
    EXPECT_EQ(listed(), 1 + kBatches * kPerBatch);
    EXPECT_EQ(sessions().smb.Logins().size(), 1u);
}

// Each button, and its shortcut in the Actions menu, starts its own session for the selected
// board (stub clients record them).
TEST_F(MainDialogTest, ActionButtonsStartTheirSessions) {
    add({"bench5", "Cortex-M4", 0x7F000005});
    add({"arm6", "ARM64", 0x7F000006});
    const struct {
        const char* ident;
        ControlPart button;
        Invocation expected;
    } cases[] = {
        {"bench5", ControlPart::Telnet, {"telnet", {"127.0.0.5"}}},
        {"bench5", ControlPart::Ftp, {"xdg-open", {"ftp://127.0.0.5"}}},
        {"arm6", ControlPart::Ssh, {"ssh", {"Qel@127.0.0.6"}}},
        {"arm6", ControlPart::Sftp, {"xdg-open", {"sftp://Qel@127.0.0.6"}}},
        {"arm6", ControlPart::RemoteDesk, {"xfreerdp", {"/v:arm6", "/u:arm6\\Qel", "/cert:tofu"}}},
        {"arm6", ControlPart::Smb, {"xdg-open", {"smb://arm6;Qel@arm6/"}}},
    };
    MessageBoxCatcher messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.program);
        select(c.ident);
        stubs_.clearLog();
        QTest::mouseClick(widget(c.button), Qt::LeftButton);
        EXPECT_TRUE(Started(stubs_, c.expected));
        stubs_.clearLog();
        const auto& actions = ui::BuiltInActions();
        const auto action =
            std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.part == c.button; });
        ASSERT_NE(action, actions.end());
        widget(ControlPart::DeviceList)->setFocus();
        QTest::keyClick(widget(ControlPart::DeviceList), static_cast<Qt::Key>(action->key),
                        Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(Started(stubs_, c.expected)) << "by " << ui::ShortcutText(*action);
    }
    EXPECT_TRUE(messages.texts().empty());
}

// Edit notes in the board menu opens the notes dialog; the login typed there is the one the
// actions that log in use for that board, and the note and tags fill its Notes column.
TEST_F(MainDialogTest, TheBoardsLoginFromEditNotesIsTheOneItsSessionsUse) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"arm6", "ARM64", 0x7F000006});
    select("arm6");
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != "Tarnlight - Notes") continue;
            auto* note = w->findChild<QLineEdit*>("Note");
            auto* tags = w->findChild<QLineEdit*>("Tags");
            auto* login = w->findChild<QLineEdit*>("Login");
            QPushButton* ok = nullptr;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == "OK") ok = b;
            if (!note || !tags || !login || !ok) continue;
            seen = true;
            poll.stop();
            note->setText("bench 6");
            tags->setText("lab2,flaky");
            login->setText("lab");
            ok->click();
        }
    });
    poll.start(10);
    listView()->setFocus();
    QTest::keyClick(listView(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = OpenPopup();
    ASSERT_NE(menu, nullptr);
    Choose(menu, "Edit &notes...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen; }, 5000));
    QAbstractItemModel* model = listView()->model();
    EXPECT_EQ(model->index(0, static_cast<int>(ui::BoardColumn::Notes)).data().toString(), "bench 6 [lab2, flaky]");

    const struct {
        ControlPart button;
        Invocation expected;
    } cases[] = {
        {ControlPart::Ssh, {"ssh", {"lab@127.0.0.6"}}},
        {ControlPart::Sftp, {"xdg-open", {"sftp://lab@127.0.0.6"}}},
        {ControlPart::RemoteDesk, {"xfreerdp", {"/v:arm6", "/u:arm6\\lab", "/cert:tofu"}}},
        {ControlPart::Smb, {"xdg-open", {"smb://arm6;lab@arm6/"}}},
    };
    MessageBoxCatcher messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.program);
        stubs_.clearLog();
        QTest::mouseClick(widget(c.button), Qt::LeftButton);
        EXPECT_TRUE(Started(stubs_, c.expected));
    }
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace

namespace {

// The status line under the actions counts what the listener lists, and what Clear empties.
TEST_F(MainDialogTest, StatusLineCountsTheListedBoards) {
    EXPECT_EQ(status(), listening("no boards listed"));
    EXPECT_EQ(widget(ControlPart::Status)->focusPolicy(), Qt::NoFocus);
    announce(31, "one");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 1; }, 5000));
    EXPECT_EQ(status(), listening("1 board listed"));
    announce(32, "two");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 2; }, 5000));
    EXPECT_EQ(status(), listening("2 boards listed"));
    QTest::mouseClick(widget(ControlPart::Clear), Qt::LeftButton);
    EXPECT_EQ(status(), listening("no boards listed"));
}

// With the port held by another program the window says so, by name, and lists boards as soon
// as the port is free.
TEST_F(MainDialogTest, StatusLineNamesTheHolderOfThePortUntilItIsFree) {
    window_.reset();
    UdpPortHolder holder(port_);
    ASSERT_TRUE(holder.holds());
    open(port_);
    std::ifstream comm("/proc/self/comm");
    std::string self;
    std::getline(comm, self);
    EXPECT_EQ(status(), "UDP port " + std::to_string(port_) + " is in use by " + self + " (pid " +
                            std::to_string(::getpid()) + "); trying again");

    holder.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == listening("no boards listed"); }, 5000)) << status();
    announce(33, "after");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 1; }, 5000));
    EXPECT_EQ(status(), listening("1 board listed"));
}

// A flood of invented addresses fills the list to its limit; the status line says so, and
// nothing more is listed until Clear.
TEST_F(MainDialogTest, StatusLineReportsAFullList) {
    // Sent in batches the socket's buffer holds, each listed before the next goes.
    const auto invented = DistinctBoards(discovery::DeviceList::kMaxDevices - 1, 0x0B000000u);
    constexpr std::size_t kBatch = 100;
    for (std::size_t at = 0; at < invented.size(); at += kBatch) {
        const std::size_t end = std::min(invented.size(), at + kBatch);
        for (std::size_t i = at; i < end; ++i) send(3, invented[i]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->boards.Count() == static_cast<int>(end); }, 5000));
    }
    announce(34, "last-in");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == discovery::DeviceList::kMaxDevices; }, 5000));
    announce(35, "left-out");
    announce(36, "sentinel");
    QTest::qWait(200);
    EXPECT_EQ(listed(), discovery::DeviceList::kMaxDevices);
    EXPECT_EQ(status(), listening("list full at 16384, new boards are not listed"));
    QTest::mouseClick(widget(ControlPart::Clear), Qt::LeftButton);
    announce(35, "left-out");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 1; }, 5000));
    EXPECT_EQ(status(), listening("1 board listed"));
}

// Exit while a user-name dialog is open: the main window goes at once, not when that dialog
// closes.
TEST_F(MainDialogTest, ExitWhileTheUserNameDialogIsOpenHidesTheWindowAtOnce) {
    QAction* menuItem = MenuItem(frame(), "&Target Username");
    ASSERT_NE(menuItem, nullptr);
    bool hiddenAtOnce = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const std::vector<QWidget*> open = OpenUserNameDialogs();
        if (open.empty()) return;
        poll.stop();
        QTest::mouseClick(widget(ControlPart::Exit), Qt::LeftButton);
        hiddenAtOnce = closed();
        Button(open[0], "Cancel")->click();
    });
    poll.start(10);
    menuItem->trigger();
    EXPECT_TRUE(hiddenAtOnce);
}

// The program ended (a signal closes the window as the close box does) while something is
// open over the window: the window and what is open go at once, unanswered (a name typed in
// the dialog is not stored); a waited password console is ended with its terminal, no
// location opens, and its login is still removed. The clean-ups run only once the action that
// opened it has returned, so nothing it still records comes after them.
TEST_F(MainDialogTest, EndingWhileSomethingIsOpenClosesItAndCleansUpAfter) {
    FakeGvfs gvfs({"dev1,dev1,Qel,ok"});
    ASSERT_TRUE(gvfs.registered());
    const auto visibleBox = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<QMessageBox*>(w)) return w;
        return static_cast<QWidget*>(nullptr);
    };
    const auto userNameDialog = [] {
        const std::vector<QWidget*> open = OpenUserNameDialogs();
        if (open.empty()) return static_cast<QWidget*>(nullptr);
        open[0]->findChild<QLineEdit*>()->setText("intruder");
        return open[0];
    };
    const struct {
        const char* name;
        std::function<void(MainDialogTest&)> open;  // returns once what it opened has closed
        std::function<QWidget*()> opened;           // what is open over the window, if any yet
        bool console;
    } cases[] = {
        {"version_box", [](MainDialogTest& t) { MenuItem(t.frame(), "&Version")->trigger(); }, visibleBox, false},
        {"user_name_dialog", [](MainDialogTest& t) { MenuItem(t.frame(), "&Target Username")->trigger(); },
         userNameDialog, false},
        {"smb_password_console", [](MainDialogTest& t) { QTest::mouseClick(t.widget(ControlPart::Smb), Qt::LeftButton); },
         [this]() -> QWidget* { return RunsProgram(stubs_.pathOf("x-terminal-emulator")) ? frame() : nullptr; },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ResetEndingForTesting();
        open(FreeUdpPort());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        add({"dev1", "ARM64", 0x7F000002});
        storeRunsHint();
        stubs_.clearLog();
        stubs_.setExitCode("gio", "info", 2);       // no connection yet: the console opens
        stubs_.hold("x-terminal-emulator");          // and stays, as while a password is asked

        bool goneAtOnce = false, hintKeptMeanwhile = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* open = c.opened();
            if (!open) return;
            poll.stop();
            window_->presenter.ExitAsked();  // as the program's end asks for it
            goneAtOnce = closed() && !open->isVisible();
            hintKeptMeanwhile = platform::StoreSectionExists(Dev1Server()).value();
        });
        poll.start(10);
        c.open(*this);
        stubs_.release("x-terminal-emulator");

        EXPECT_TRUE(goneAtOnce);
        EXPECT_TRUE(hintKeptMeanwhile);
        EXPECT_FALSE(platform::StoreSectionExists(Dev1Server()).value());
        EXPECT_EQ(StoredTargetUser(), "Qel");
        if (!c.console) continue;
        // The terminal was ended: released now, it would record and run gio mount if it
        // still ran; xdg-open would record if the location had opened.
        EXPECT_FALSE(RunsProgram(stubs_.pathOf("x-terminal-emulator")));
        QTest::qWait(300);
        EXPECT_EQ(stubs_.read(), (std::vector<Invocation>{{"gio", {"info", "smb://dev1;Qel@dev1/"}}}));
        EXPECT_EQ(gvfs.unmounted(), QStringList{"/org/gtk/vfs/mount/1"});
    }
}

// Two user-name dialogs: the name confirmed in the first is stored the moment it is confirmed,
// while the second is still open; cancelling the second changes nothing.
TEST_F(MainDialogTest, AConfirmedUserNameTakesEffectAtOnce) {
    QAction* menuItem = MenuItem(frame(), "&Target Username");
    ASSERT_NE(menuItem, nullptr);
    std::string storedWhileSecondOpen;
    bool firstHidden = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const std::vector<QWidget*> open = OpenUserNameDialogs();
        if (open.size() == 1 && open[0]->findChild<QLineEdit*>()->text() != "alice") {
            open[0]->findChild<QLineEdit*>()->setText("alice");
            QTimer::singleShot(0, menuItem, &QAction::trigger);  // the second, from inside the first
        } else if (open.size() == 2) {
            poll.stop();
            QWidget* first = open[0]->findChild<QLineEdit*>()->text() == "alice" ? open[0] : open[1];
            QWidget* second = first == open[0] ? open[1] : open[0];
            Button(first, "OK")->click();
            firstHidden = !first->isVisible();
            storedWhileSecondOpen = StoredTargetUser();
            Button(second, "Cancel")->click();
        }
    });
    poll.start(10);
    MessageBoxCatcher messages;
    menuItem->trigger();
    EXPECT_TRUE(firstHidden);
    EXPECT_EQ(storedWhileSecondOpen, "alice");
    EXPECT_EQ(StoredTargetUser(), "alice");
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace

namespace {


std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

// The board menu: the copy items, the user's own actions (none here), Edit notes and Forget.
const QStringList kCopyItems = {"Copy &IP address", "Copy &MAC address", "Copy &host name", "Copy comm&and", "",
                                "(none)", "", "Edit &notes...", "&Forget board", "No&tify about this board"};

// The copy menu asked for in every way and on every control that offers it; each item copies
// its text of the selected board.
TEST_F(MainDialogTest, CopyMenuCopiesTheSelectedBoard) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"bench5", "Cortex-M4", 0x7F000005});
    add({"arm6", "ARM64", 0x7F000006, "board", {0x00, 0x02, 0x03, 0x04, 0x05, 0x06}});
    QAbstractItemView* view = listView();
    auto entryCentre = [&](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
    const struct {
        const char* name;
        std::function<void()> ask;
        const char* item;
        const char* copied;
    } cases[] = {
        // A right click on an entry selects it first: the menu is for the board clicked.
        {"list_entry_right_click", [&] { RightClick(view->viewport(), entryCentre(1)); },
         "Copy &IP address", "127.0.0.5"},
        {"list_entry_right_click_arm64", [&] { RightClick(view->viewport(), entryCentre(0)); },
         "Copy comm&and", "ssh Qel@127.0.0.6"},
        {"shift_f10_on_the_list", [&] {
             view->setFocus();
             QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
         }, "Copy &MAC address", "00:02:03:04:05:06"},
        {"address_field", [&] {
             QWidget* field = widget(ControlPart::Address)->findChildren<QLineEdit*>().value(2);
             RightClick(field, field->rect().center());
         }, "Copy &host name", "arm6"},
        {"mac_field", [&] { RightClick(widget(ControlPart::Mac), {5, 5}); }, "Copy &IP address", "127.0.0.6"},
        {"device_name_field", [&] { RightClick(widget(ControlPart::Name), {5, 5}); }, "Copy &host name", "arm6"},
        {"telnet_command", [&] {
             select("bench5");
             RightClick(widget(ControlPart::HostName), {5, 5});
         }, "Copy comm&and", "telnet 127.0.0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->clear();
        c.ask();
        QMenu* menu = OpenPopup();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(ItemTexts(menu), kCopyItems);
        Choose(menu, c.item);
        EXPECT_EQ(OpenPopup(), nullptr);
        EXPECT_EQ(ClipboardText(), c.copied);
    }
    EXPECT_FALSE(closed());
}

// The board menu's Notify about this board keeps the chosen board by its MAC, and shows it
// checked from then on; a board without a MAC cannot be chosen.
TEST_F(MainDialogTest, NotifyAboutThisBoardIsKeptByItsMac) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"bench5", "Cortex-M4", 0x7F000005, "board", {}});
    add({"arm6", "ARM64", 0x7F000006, "board", {0x00, 0x02, 0x03, 0x04, 0x05, 0x06}});
    QAbstractItemView* view = listView();
    auto notifyItem = [&](int row) {
        RightClick(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
        QMenu* menu = OpenPopup();
        return menu ? menu->actions().last() : nullptr;
    };
    QAction* item = notifyItem(1);  // bench5: no MAC (all zeros)
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    OpenPopup()->close();
    item = notifyItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    Choose(OpenPopup(), "No&tify about this board");
    EXPECT_EQ(ui::ReadNotifyBoards(), std::set<std::string>{"00:02:03:04:05:06"});
    item = notifyItem(0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    OpenPopup()->close();
    EXPECT_FALSE(closed());
}

// A host name behind a right-to-left override once showed as another board's ("1ved" read
// "dev1"). Hidden characters of announced texts show as escapes in the list and the fields,
// and Copy host name copies what is shown; the record keeps what the board sent.
TEST_F(MainDialogTest, HiddenCharactersOfAnnouncedTextsShowAsEscapes) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"dev1", "ARM64", 0x7F000009});
    add({"\u202E1ved", "ARM64\u200B", 0x7F00000A, "Lab\tboard"});
    QAbstractItemView* view = listView();
    QStringList entries;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        entries << view->model()->index(row, 0).data().toString();
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"\\u202E1ved", "dev1"}));

    select("\u202E1ved");
    EXPECT_EQ(text(ControlPart::HostName), "\\u202E1ved");
    EXPECT_EQ(text(ControlPart::Info), "ARM64\\u200B");
    EXPECT_EQ(text(ControlPart::Name), "Lab\\u0009board");
    RightClick(widget(ControlPart::HostName), {5, 5});
    QMenu* menu = OpenPopup();
    ASSERT_NE(menu, nullptr);
    Choose(menu, "Copy &host name");
    EXPECT_EQ(ClipboardText(), "\\u202E1ved");
    const std::optional<discovery::BoardId> chosen = window_->view.boardList()->chosen();
    ASSERT_TRUE(chosen);
    EXPECT_STREQ(window_->boards.Find(*chosen)->ident, "\u202E1ved");
}

// With no board chosen there is nothing to copy: the list offers no menu, an edit field its own.
TEST_F(MainDialogTest, NoCopyMenuWithoutABoard) {
    add({"bench5", "Cortex-M4", 0x7F000005});
    QAbstractItemView* view = listView();
    RightClick(view->viewport(), {view->viewport()->width() / 2, view->viewport()->height() - 2});
    EXPECT_EQ(OpenPopup(), nullptr);
    RightClick(widget(ControlPart::Mac), {5, 5});
    QMenu* own = OpenPopup();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(ItemTexts(own).contains("Copy &IP address"));
    own->close();
    // Ctrl+C on the list copies nothing either.
    QGuiApplication::clipboard()->setText("untouched");
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "untouched");
}

TEST_F(MainDialogTest, CtrlCOnTheListCopiesTheIpAddress) {
    add({"bench5", "Cortex-M4", 0x7F000005});
    add({"arm6", "ARM64", 0x7F000006});
    select("arm6");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(listView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "127.0.0.6");  // not the entry's text, the host name
    EXPECT_FALSE(closed());
}


// The address field stays read-only but reads like text: contrast of at least 4.5:1 in each
// of its four fields, which can be selected and copied from and take no typing.
TEST_F(MainDialogTest, AddressFieldIsReadableSelectableAndReadOnly) {
    add({"bench7", "Cortex-A8", 0xC0A80A07});
    select("bench7");
    const QList<QLineEdit*> fields = widget(ControlPart::Address)->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 4);
    for (QLineEdit* field : fields) {
        SCOPED_TRACE(field->text().toStdString());
        EXPECT_GE(DrawnContrast(field), 4.5);
    }

    QTest::mouseDClick(fields[1], Qt::LeftButton, {}, fields[1]->rect().center());
    EXPECT_EQ(fields[1]->selectedText(), "168");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(fields[1], Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "168");

    for (QLineEdit* field : fields) QTest::keyClicks(field, "9.1");
    EXPECT_EQ(addressField()->shownAddress(), 0xC0A80A07u);
}

// A double click on a board runs its first action through the button's handler; Enter on
// the list still exits.
TEST_F(MainDialogTest, DoubleClickStartsTheFirstActionAndEnterStillExits) {
    add({"bench5", "Cortex-M4", 0x7F000005});
    add({"arm6", "ARM64", 0x7F000006});
    const struct {
        const char* ident;
        Invocation expected;
    } cases[] = {
        {"arm6", {"ssh", {"Qel@127.0.0.6"}}},
        {"bench5", {"telnet", {"127.0.0.5"}}},
    };
    MessageBoxCatcher messages;
    QAbstractItemView* view = listView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        stubs_.clearLog();
        const int row = c.ident == std::string("arm6") ? 0 : 1;
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(Started(stubs_, c.expected));
    }
    EXPECT_TRUE(messages.texts().empty());

    stubs_.clearLog();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(stubs_.waitFor(1, std::chrono::milliseconds(300)).empty());
}


// The text of the label a screen reader reports as the widget's; empty for none.
std::string AccessibleLabel(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face) return {};
    for (const auto& [other, relation] : face->relations(QAccessible::Label))
        if (auto* label = qobject_cast<QLabel*>(other ? other->object() : nullptr))
            return label->text().toStdString();
    return {};
}

// Every widget of the window that can take the focus, visible or not yet.
std::vector<QWidget*> FocusableWidgets(QWidget* window) {
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && !w->isHidden() && w->window() == window &&
            !qobject_cast<QMenu*>(w))
            out.push_back(w);
    return out;
}

// Both windows: every control a screen reader can land on has a name, read through the
// accessibility interface, and each field's label is tied to it.
TEST_F(MainDialogTest, EveryControlHasAnAccessibleName) {
    const struct {
        ControlPart id;
        const char* name;
        const char* label;  // the label tied to the field; null for none
    } cases[] = {
        {ControlPart::DeviceList, "Available Devices", nullptr},
        {ControlPart::Address, "IP address", "IP address:"},
        {ControlPart::Mac, "MAC address", "MAC address:"},
        {ControlPart::HostName, "Ident", "Ident:"},
        {ControlPart::Info, "Device Info", "Device Info:"},
        {ControlPart::Name, "Device Name", "Device Name:"},
        {ControlPart::Telnet, "Telnet", nullptr},
        {ControlPart::Clear, "Clear", nullptr},
        {ControlPart::Exit, "Exit", nullptr},
        {ControlPart::Ftp, "FTP", nullptr},
        {ControlPart::Ssh, "SSH", nullptr},
        {ControlPart::RemoteDesk, "Remote Desk", nullptr},
        {ControlPart::Smb, "SMB", nullptr},
        {ControlPart::Sftp, "SFTP", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccessibleName(widget(c.id)), c.name);
        EXPECT_EQ(AccessibleLabel(widget(c.id)), c.label ? c.label : "");
    }
    // Inside the address control the focus lands on one of four fields: each is named too.
    for (QLineEdit* field : widget(ControlPart::Address)->findChildren<QLineEdit*>())
        EXPECT_EQ(AccessibleName(field), "IP address");
    for (QWidget* w : FocusableWidgets(frame()))
        EXPECT_NE(AccessibleName(w), "") << w->metaObject()->className();

    // The user-name dialog, opened from the menu.
    QAction* menuItem = MenuItem(frame(), "&Target Username");
    ASSERT_NE(menuItem, nullptr);
    std::map<std::string, std::string> names;  // class and text -> name
    std::string editLabel;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const std::vector<QWidget*> open = OpenUserNameDialogs();
        if (open.empty()) return;
        poll.stop();
        for (QWidget* w : FocusableWidgets(open[0])) {
            const QString key = QString::fromLatin1(w->metaObject()->className()) + " " +
                                (qobject_cast<QPushButton*>(w) ? qobject_cast<QPushButton*>(w)->text() : "");
            names[key.trimmed().toStdString()] = AccessibleName(w);
        }
        editLabel = AccessibleLabel(open[0]->findChild<QLineEdit*>());
        Button(open[0], "Cancel")->click();
    });
    poll.start(10);
    menuItem->trigger();
    EXPECT_EQ(names, (std::map<std::string, std::string>{{"QLineEdit", "Default Target Username"},
                                                         {"QPushButton OK", "OK"},
                                                         {"QPushButton Cancel", "Cancel"}}));
    EXPECT_EQ(editLabel, "Default Target Username");
}

}  // namespace
