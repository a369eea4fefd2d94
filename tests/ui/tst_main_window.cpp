// The main window on real widgets: start-up state, the details panel, the action buttons and
// the ARM64 rule, Clear, the keyboard, the exit routes and the Version box. Boards are put
// into the list the way the listener does, through activeDeviceList; the user's selection is
// a mouse click on the list.

#include "ui/main_window.h"

#include "discovery/device_list.h"
#include "platform/application.h"
#include "platform/datagram_sender.h"
#include "platform/program_end.h"
#include "platform/qt/qt_control.h"
#include "platform/settings_store.h"
#include "platform/window_styles.h"
#include "sessions/remote_desktop.h"
#include "sessions/session_hosts_testing.h"
#include "sessions/session_settings.h"
#include "sessions/smb_share.h"
#include "sessions/target_user.h"
#include "announcement_builder.h"
#include "platform/datagram_sender.h"
#include "support/fake_gvfs.h"
#include "support/free_udp_port.h"
#include "support/udp_port_holder.h"
#include "support/message_box_catcher.h"
#include "support/stub_programs.h"
#include "support/temporary_user_session_posix.h"
#include "ui/device_details.h"
#include "announcement_builder.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <functional>

namespace {

// The SMB clean-up reaches a stand-in GVfs on a bus of this test program's own.
const auto* const kBus = testing::AddGlobalTestEnvironment(new PrivateSessionBus);

constexpr int kActionButtons[] = {ui::IDC_TELNET, ui::IDC_REG_SAVE, ui::IDC_FTP, ui::IDC_SMB,
                                  ui::IDC_SSH, ui::IDC_REMOTE_DESK, ui::IDC_SFTP};

struct Board {
    const char* ident;
    const char* info;
    std::uint32_t address;
    const char* name = "board";
    std::uint16_t mac[3] = {0x1A00, 0x3C2B, 0x5E4D};  // 00:1A:2B:3C:4D:5E
};

class MainDialogTest : public testing::Test {
public:
    static void SetUpTestSuite() { ui::RegisterResources(); }

    void SetUp() override {
        ASSERT_TRUE(session_.isValid());
        sessions::ResetSessionHostsForTesting();
        port_ = FreeUdpPort();
        dialog_ = std::make_unique<ui::MainWindow>(port_);
        ASSERT_TRUE(dialog_->Create());
    }
    void TearDown() override {
        dialog_.reset();
    }

    platform::Window* item(int id) const { return dialog_->ControlById(id); }
    QWidget* widget(int id) const { return platform::qt::WidgetOf(item(id)); }
    QWidget* frame() const { return platform::qt::DialogWidget(*dialog_); }
    platform::IpAddressControl* ipControl() const {
        return dynamic_cast<platform::IpAddressControl*>(item(ui::IDC_IP_ADDRESS));
    }
    QAbstractItemView* listView() const {
        QWidget* list = widget(ui::IDC_DEVICE_LIST);
        if (auto* view = qobject_cast<QAbstractItemView*>(list)) return view;
        return list->findChild<QAbstractItemView*>();
    }

    void add(const Board& board) {
        auto record = std::make_unique<discovery::DeviceRecord>();
        std::memset(record.get(), 0, sizeof *record);
        record->ipAddress = board.address;
        std::memcpy(record->macAddress, board.mac, sizeof record->macAddress);
        std::strncpy(record->deviceName, board.name, 63);
        std::strncpy(record->deviceInfo, board.info, 63);
        std::strncpy(record->ident, board.ident, 63);
        ASSERT_NE(discovery::activeDeviceList, nullptr);
        discovery::activeDeviceList->AddDevice(std::move(record));
    }

    // Clicks the list entry of the board with the ident, as the user would.
    void select(const std::string& ident) {
        auto* list = dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST));
        for (int i = 0; i < list->Count(); ++i) {
            const auto* record = reinterpret_cast<const discovery::DeviceRecord*>(list->ItemValue(i));
            if (record && ident == record->ident) {
                QAbstractItemView* view = listView();
                const QModelIndex index = view->model()->index(i, 0);
                view->scrollTo(index);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  view->visualRect(index).center());
                ASSERT_EQ(list->Selection(), i);
                return;
            }
        }
        FAIL() << "no entry " << ident;
    }

    std::vector<int> enabledButtons() const {
        std::vector<int> out;
        for (int id : kActionButtons)
            if (item(id)->IsEnabled()) out.push_back(id);
        return out;
    }
    std::string text(int id) const { return item(id)->Text(); }
    std::string status() const { return text(ui::IDC_DISCOVERY_STATUS); }
    std::string listening(const std::string& boards) const {
        return "Listening on UDP port " + std::to_string(port_) + ": " + boards;
    }
    int listed() const { return dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST))->Count(); }

    // A real announcement from 127.0.0.<last> to the window's listener.
    void announce(int last, const std::string& ident) {
        AnnouncementFields f;
        f.ident = ident;
        f.length = 200;
        const std::vector<std::uint8_t> datagram = BuildAnnouncement(f);
        platform::DatagramSender sender;
        ASSERT_TRUE(sender.Open(0x7F000000u | static_cast<std::uint32_t>(last)));
        ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), 0x7F000001u, port_));
    }

    // The control that has the focus, by id; 0 when it is none of the dialog's.
    int focusedId() const {
        static const int ids[] = {ui::IDC_DEVICE_LIST, ui::IDC_IP_ADDRESS, ui::IDC_MAC_ADDRESS, ui::IDC_IDENT,
                                  ui::IDC_DEVICE_INFO, ui::IDC_DEVICE_NAME, ui::IDC_TELNET, ui::IDC_CLEAR,
                                  ui::IDC_EXIT, ui::IDC_REG_SAVE, ui::IDC_FTP, ui::IDC_SSH, ui::IDC_REMOTE_DESK,
                                  ui::IDC_SMB, ui::IDC_SFTP};
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            for (int id : ids)
                if (widget(id) == w) return id;
        return 0;
    }

    TemporaryUserSession session_;
    StubPrograms& stubs_ = session_.stubs();
    std::uint16_t port_ = 0;
    std::unique_ptr<ui::MainWindow> dialog_;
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
    // String 104 and the program's version.
    EXPECT_EQ(dialog_->Text(), "Tarnlight 1.4");
    const QList<QSize> sizes = frame()->windowIcon().availableSizes();
    for (QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)}) EXPECT_TRUE(sizes.contains(size));
    EXPECT_TRUE(enabledButtons().empty());
    EXPECT_FALSE(item(ui::IDC_REG_SAVE)->IsVisible());
    std::uint32_t address = 1;
    EXPECT_EQ(ipControl()->GetAddress(address), 0);  // blank, not 0.0.0.0
    EXPECT_EQ(dialog_->ReadTargetAddress(), 0u);
    // The list the listener reaches is the window's list box.
    add({"alpha", "x", 0x7F000002});
    EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST))->Count(), 1);
}

TEST_F(MainDialogTest, SelectionFillsThePanel) {
    add({"bench-7", "Cortex-A8", 0xC0A80A07, "Lab board"});
    select("bench-7");
    EXPECT_EQ(text(ui::IDC_DEVICE_NAME), "Lab board");
    EXPECT_EQ(text(ui::IDC_DEVICE_INFO), "Cortex-A8");
    EXPECT_EQ(text(ui::IDC_IDENT), "bench-7");
    EXPECT_EQ(text(ui::IDC_MAC_ADDRESS), "00:1A:2B:3C:4D:5E");
    std::uint32_t address = 0;
    EXPECT_EQ(ipControl()->GetAddress(address), 4);
    EXPECT_EQ(address, 0xC0A80A07u);  // 192.168.10.7
    EXPECT_EQ(dialog_->ReadTargetAddress(), 0xC0A80A07u);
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
    const std::vector<int> arm64 = {ui::IDC_SMB, ui::IDC_SSH, ui::IDC_REMOTE_DESK, ui::IDC_SFTP};
    const std::vector<int> other = {ui::IDC_TELNET, ui::IDC_FTP};
    const struct {
        const char* ident;
        const char* info;
        const std::vector<int>& enabled;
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
        std::vector<int> expected;
        for (int id : kActionButtons)
            if (std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end())
                expected.push_back(id);
        EXPECT_EQ(enabledButtons(), expected);
        EXPECT_FALSE(item(ui::IDC_REG_SAVE)->IsVisible());
    }
}

TEST_F(MainDialogTest, AddressZeroShowsZerosAndKeepsTheButtons) {
    add({"arm", "ARM64", 0x7F000003});
    add({"zero", "other", 0, "no address"});
    select("arm");
    select("zero");
    std::uint32_t address = 1;
    EXPECT_EQ(ipControl()->GetAddress(address), 4);  // 0.0.0.0, no blank field
    EXPECT_EQ(address, 0u);
    EXPECT_EQ(text(ui::IDC_DEVICE_NAME), "no address");
    EXPECT_EQ(text(ui::IDC_DEVICE_INFO), "other");
    EXPECT_EQ(text(ui::IDC_IDENT), "zero");
    EXPECT_EQ(enabledButtons(), (std::vector<int>{ui::IDC_SMB, ui::IDC_SSH, ui::IDC_REMOTE_DESK, ui::IDC_SFTP}));
    EXPECT_EQ(dialog_->ReadTargetAddress(), 0u);

    // SSH, SFTP and Remote Desk then do nothing; SMB acts on the board by its name.
    for (int id : {ui::IDC_SSH, ui::IDC_SFTP, ui::IDC_REMOTE_DESK})
        QTest::mouseClick(widget(id), Qt::LeftButton);
    EXPECT_TRUE(stubs_.waitFor(1, std::chrono::milliseconds(300)).empty());
    MessageBoxCatcher messages;
    QTest::mouseClick(widget(ui::IDC_SMB), Qt::LeftButton);
    const std::vector<Invocation> records = stubs_.waitFor(4);
    EXPECT_NE(std::find(records.begin(), records.end(), Invocation{"xdg-open", {"smb://zero;Qel@zero/"}}),
              records.end());

    // After Clear, the first board selected has address 0: every button stays disabled.
    QTest::mouseClick(widget(ui::IDC_CLEAR), Qt::LeftButton);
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
        QTest::mouseClick(widget(ui::IDC_CLEAR), Qt::LeftButton);
        EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST))->Count(), 0);
        std::uint32_t address = 1;
        EXPECT_EQ(ipControl()->GetAddress(address), 0);
        EXPECT_EQ(dialog_->ReadTargetAddress(), 0u);
        for (int id : {ui::IDC_DEVICE_INFO, ui::IDC_DEVICE_NAME, ui::IDC_MAC_ADDRESS, ui::IDC_IDENT})
            EXPECT_EQ(text(id), "") << id;
        EXPECT_TRUE(enabledButtons().empty());
    }
    QTest::qWait(20);
    EXPECT_TRUE(messages.messages().empty());
    // The listener's way in still works: a board heard again is listed anew.
    add({"one", "ARM64", 0x7F000004});
    EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST))->Count(), 1);
}

// From the device list, Tab visits the read-only fields, then the enabled buttons in
// template order, and comes back to the list; disabled and hidden controls are skipped.
TEST_F(MainDialogTest, TabOrderFromTheList) {
    const struct {
        const char* name;
        const char* info;  // null: nothing selected
        std::vector<int> visits;
    } cases[] = {
        {"nothing_selected", nullptr,
         {ui::IDC_MAC_ADDRESS, ui::IDC_IDENT, ui::IDC_DEVICE_INFO, ui::IDC_DEVICE_NAME, ui::IDC_CLEAR, ui::IDC_EXIT,
          ui::IDC_DEVICE_LIST}},
        {"arm64_selected", "ARM64",
         {ui::IDC_MAC_ADDRESS, ui::IDC_IDENT, ui::IDC_DEVICE_INFO, ui::IDC_DEVICE_NAME, ui::IDC_CLEAR, ui::IDC_EXIT,
          ui::IDC_SSH, ui::IDC_REMOTE_DESK, ui::IDC_SMB, ui::IDC_SFTP, ui::IDC_DEVICE_LIST}},
        {"other_selected", "Cortex-M4",
         {ui::IDC_MAC_ADDRESS, ui::IDC_IDENT, ui::IDC_DEVICE_INFO, ui::IDC_DEVICE_NAME, ui::IDC_TELNET, ui::IDC_CLEAR,
          ui::IDC_EXIT, ui::IDC_FTP, ui::IDC_DEVICE_LIST}},
    };
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    std::uint32_t address = 0x7F000020;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.info) {
            add({c.name, c.info, address++});
            select(c.name);
        } else {
            widget(ui::IDC_DEVICE_LIST)->setFocus();
        }
        ASSERT_EQ(focusedId(), ui::IDC_DEVICE_LIST);
        std::vector<int> visits;
        for (std::size_t i = 0; i < c.visits.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visits.push_back(focusedId());
        }
        EXPECT_EQ(visits, c.visits);
    }
}

TEST_F(MainDialogTest, EnterOnClearClearsInsteadOfExiting) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"one", "ARM64", 0x7F000004});
    widget(ui::IDC_CLEAR)->setFocus();
    QTest::keyClick(widget(ui::IDC_CLEAR), Qt::Key_Return);
    EXPECT_FALSE(dialog_->IsEnded());
    EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST))->Count(), 0);
}

// Every way out runs the exit routine (it removes the run's Remote Desktop hint) and ends
// with 1; Escape too, by our choice.
TEST_F(MainDialogTest, EveryWayOutRunsTheExitRoutine) {
    const struct {
        const char* name;
        std::function<void(MainDialogTest&)> leave;
    } cases[] = {
        {"enter_on_list", [](MainDialogTest& t) {
             t.widget(ui::IDC_DEVICE_LIST)->setFocus();
             QTest::keyClick(t.widget(ui::IDC_DEVICE_LIST), Qt::Key_Return);
         }},
        {"exit_button", [](MainDialogTest& t) { QTest::mouseClick(t.widget(ui::IDC_EXIT), Qt::LeftButton); }},
        {"escape", [](MainDialogTest& t) { QTest::keyClick(t.widget(ui::IDC_DEVICE_LIST), Qt::Key_Escape); }},
        {"close_box", [](MainDialogTest& t) { t.frame()->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog_ = std::make_unique<ui::MainWindow>(FreeUdpPort());
        ASSERT_TRUE(dialog_->Create());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        sessions::ResetSessionHostsForTesting();
        sessions::StoreUsernameHint("dev1", "dev1\\Qel");
        sessions::rdpHintHosts.push_back("dev1");
        c.leave(*this);
        EXPECT_TRUE(dialog_->IsEnded());
        EXPECT_EQ(dialog_->EndResult(), 1);
        EXPECT_FALSE(platform::StoreSectionExists(sessions::RdpServerSection("dev1")).value());
    }
}

TEST_F(MainDialogTest, VersionBoxShowsTheTitleWithoutIcon) {
    QAction* version = nullptr;
    for (QAction* action : frame()->findChildren<QAction*>())
        if (action->text() == "Version") version = action;
    ASSERT_NE(version, nullptr);
    platform::SetMainDialog(dialog_.get());
    MessageBoxCatcher catcher;
    version->trigger();
    platform::SetMainDialog(nullptr);
    ASSERT_EQ(catcher.messages().size(), 1u);
    const CaughtMessage& box = catcher.messages()[0];
    EXPECT_EQ(box.text, "Tarnlight 1.4");
    EXPECT_EQ(box.icon, platform::MessageIcon::None);
    EXPECT_EQ(box.caption, platform::ApplicationTitle());
    EXPECT_TRUE(box.ownedByWindow);
    EXPECT_FALSE(dialog_->IsEnded());
}

// Settings > Target Username opens dialog 135; what is confirmed there becomes the name the
// sessions use.
TEST_F(MainDialogTest, TargetUsernameMenuRunsTheUserNameDialog) {
    QAction* menuItem = nullptr;
    for (QAction* action : frame()->findChildren<QAction*>())
        if (action->text() == "Target Username") menuItem = action;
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
    EXPECT_EQ(sessions::ReadTargetUser(), "builder");
    EXPECT_TRUE(messages.texts().empty());
}

// While the SMB action waits for its password console, the window's events go on: timers
// fire and announcements are listed as they come, so none is lost to a full socket buffer.
TEST_F(MainDialogTest, SmbWaitKeepsListingBoards) {
    const std::uint16_t port = FreeUdpPort();
    dialog_ = std::make_unique<ui::MainWindow>(port);
    ASSERT_TRUE(dialog_->Create());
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
    QTimer listed;
    QObject::connect(&listed, &QTimer::timeout, [&] {
        if (dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST))->Count() == 1 + kBatches * kPerBatch)
            session_.stubs().release("x-terminal-emulator");
    });
    listed.start(20);

    QTest::mouseClick(widget(ui::IDC_SMB), Qt::LeftButton);  // returns when the console has closed
    EXPECT_EQ(batchesSent, kBatches);
    EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST))->Count(),
              1 + kBatches * kPerBatch);
    EXPECT_EQ(sessions::smbShareLogins.size(), 1u);
}

// Each button starts its own session for the selected board (stub clients record them).
TEST_F(MainDialogTest, ActionButtonsStartTheirSessions) {
    add({"bench5", "Cortex-M4", 0x7F000005});
    add({"arm6", "ARM64", 0x7F000006});
    const struct {
        const char* ident;
        int button;
        Invocation expected;
    } cases[] = {
        {"bench5", ui::IDC_TELNET, {"telnet", {"127.0.0.5"}}},
        {"bench5", ui::IDC_FTP, {"xdg-open", {"ftp://127.0.0.5"}}},
        {"arm6", ui::IDC_SSH, {"ssh", {"Qel@127.0.0.6"}}},
        {"arm6", ui::IDC_SFTP, {"xdg-open", {"sftp://Qel@127.0.0.6"}}},
        {"arm6", ui::IDC_REMOTE_DESK, {"xfreerdp", {"/v:arm6", "/u:arm6\\Qel", "/cert:tofu"}}},
        {"arm6", ui::IDC_SMB, {"xdg-open", {"smb://arm6;Qel@arm6/"}}},
    };
    MessageBoxCatcher messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.program);
        select(c.ident);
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
    EXPECT_EQ(widget(ui::IDC_DISCOVERY_STATUS)->focusPolicy(), Qt::NoFocus);
    announce(31, "one");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 1; }, 5000));
    EXPECT_EQ(status(), listening("1 board listed"));
    announce(32, "two");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 2; }, 5000));
    EXPECT_EQ(status(), listening("2 boards listed"));
    QTest::mouseClick(widget(ui::IDC_CLEAR), Qt::LeftButton);
    EXPECT_EQ(status(), listening("no boards listed"));
}

// With the port held by another program the window says so, by name, and lists boards as soon
// as the port is free.
TEST_F(MainDialogTest, StatusLineNamesTheHolderOfThePortUntilItIsFree) {
    dialog_.reset();
    UdpPortHolder holder(port_);
    ASSERT_TRUE(holder.holds());
    dialog_ = std::make_unique<ui::MainWindow>(port_);
    ASSERT_TRUE(dialog_->Create());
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
    for (int i = 0; i < discovery::DeviceList::kMaxDevices - 1; ++i)
        add({"invented", "x", 0x0B000000u + static_cast<std::uint32_t>(i)});
    announce(34, "last-in");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == discovery::DeviceList::kMaxDevices; }, 5000));
    announce(35, "left-out");
    announce(36, "sentinel");
    QTest::qWait(200);
    EXPECT_EQ(listed(), discovery::DeviceList::kMaxDevices);
    EXPECT_EQ(status(), listening("list full at 16384, new boards are not listed"));
    QTest::mouseClick(widget(ui::IDC_CLEAR), Qt::LeftButton);
    announce(35, "left-out");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 1; }, 5000));
    EXPECT_EQ(status(), listening("1 board listed"));
}

// Exit while a user-name dialog is open: the main window goes at once, not when that dialog
// closes.
TEST_F(MainDialogTest, ExitWhileTheUserNameDialogIsOpenHidesTheWindowAtOnce) {
    QAction* menuItem = MenuItem(frame(), "Target Username");
    ASSERT_NE(menuItem, nullptr);
    bool hiddenAtOnce = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const std::vector<QWidget*> open = OpenUserNameDialogs();
        if (open.empty()) return;
        poll.stop();
        QTest::mouseClick(widget(ui::IDC_EXIT), Qt::LeftButton);
        hiddenAtOnce = dialog_->IsEnded() && !frame()->isVisible();
        Button(open[0], "Cancel")->click();
    });
    poll.start(10);
    menuItem->trigger();
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_EQ(dialog_->EndResult(), 1);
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
        {"version_box", [](MainDialogTest& t) { MenuItem(t.frame(), "Version")->trigger(); }, visibleBox, false},
        {"user_name_dialog", [](MainDialogTest& t) { MenuItem(t.frame(), "Target Username")->trigger(); },
         userNameDialog, false},
        {"smb_password_console", [](MainDialogTest& t) { QTest::mouseClick(t.widget(ui::IDC_SMB), Qt::LeftButton); },
         [this]() -> QWidget* { return RunsProgram(stubs_.pathOf("x-terminal-emulator")) ? frame() : nullptr; },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ResetEndingForTesting();
        dialog_ = std::make_unique<ui::MainWindow>(FreeUdpPort());
        ASSERT_TRUE(dialog_->Create());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        add({"dev1", "ARM64", 0x7F000002});
        select("dev1");
        sessions::ResetSessionHostsForTesting();
        sessions::StoreUsernameHint("dev1", "dev1\\Qel");
        sessions::rdpHintHosts.push_back("dev1");
        stubs_.clearLog();
        stubs_.setExitCode("gio", "info", 2);       // no connection yet: the console opens
        stubs_.hold("x-terminal-emulator");          // and stays, as while a password is asked

        bool goneAtOnce = false, hintKeptMeanwhile = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* open = c.opened();
            if (!open) return;
            poll.stop();
            dialog_->Close();
            goneAtOnce = dialog_->IsEnded() && !frame()->isVisible() && !open->isVisible();
            hintKeptMeanwhile = platform::StoreSectionExists(sessions::RdpServerSection("dev1")).value();
        });
        poll.start(10);
        c.open(*this);
        stubs_.release("x-terminal-emulator");

        EXPECT_TRUE(goneAtOnce);
        EXPECT_TRUE(hintKeptMeanwhile);
        EXPECT_FALSE(platform::StoreSectionExists(sessions::RdpServerSection("dev1")).value());
        EXPECT_EQ(sessions::ReadTargetUser(), "Qel");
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
    QAction* menuItem = MenuItem(frame(), "Target Username");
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
            storedWhileSecondOpen = sessions::ReadTargetUser();
            Button(second, "Cancel")->click();
        }
    });
    poll.start(10);
    MessageBoxCatcher messages;
    menuItem->trigger();
    EXPECT_TRUE(firstHidden);
    EXPECT_EQ(storedWhileSecondOpen, "alice");
    EXPECT_EQ(sessions::ReadTargetUser(), "alice");
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace

namespace {

// What the window system sends for a right click: the press (which moves a list's selection)
// and then the request for a context menu.
void RightClick(QWidget* target, QPoint pos) {
    QTest::mouseClick(target, Qt::RightButton, {}, pos);
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &request);
}

QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

QStringList ItemTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
}

// Chooses the item with the mouse, as the user would.
void Choose(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() != text) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
    }
    ADD_FAILURE() << "no item " << text.toStdString();
}

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

const QStringList kCopyItems = {"Copy IP address", "Copy MAC address", "Copy host name", "Copy command"};

// The copy menu asked for in every way and on every control that offers it; each item copies
// its text of the selected board.
TEST_F(MainDialogTest, CopyMenuCopiesTheSelectedBoard) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"bench5", "Cortex-M4", 0x7F000005});
    add({"arm6", "ARM64", 0x7F000006, "board", {0x0200, 0x0403, 0x0605}});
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
         "Copy IP address", "127.0.0.5"},
        {"list_entry_right_click_arm64", [&] { RightClick(view->viewport(), entryCentre(0)); },
         "Copy command", "ssh Qel@127.0.0.6"},
        {"shift_f10_on_the_list", [&] {
             view->setFocus();
             QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
         }, "Copy MAC address", "00:02:03:04:05:06"},
        {"address_field", [&] {
             QWidget* field = widget(ui::IDC_IP_ADDRESS)->findChildren<QLineEdit*>().value(2);
             RightClick(field, field->rect().center());
         }, "Copy host name", "arm6"},
        {"mac_field", [&] { RightClick(widget(ui::IDC_MAC_ADDRESS), {5, 5}); }, "Copy IP address", "127.0.0.6"},
        {"device_name_field", [&] { RightClick(widget(ui::IDC_DEVICE_NAME), {5, 5}); }, "Copy host name", "arm6"},
        {"telnet_command", [&] {
             select("bench5");
             RightClick(widget(ui::IDC_IDENT), {5, 5});
         }, "Copy command", "telnet 127.0.0.5"},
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
    EXPECT_FALSE(dialog_->IsEnded());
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
    EXPECT_EQ(text(ui::IDC_IDENT), "\\u202E1ved");
    EXPECT_EQ(text(ui::IDC_DEVICE_INFO), "ARM64\\u200B");
    EXPECT_EQ(text(ui::IDC_DEVICE_NAME), "Lab\\u0009board");
    RightClick(widget(ui::IDC_IDENT), {5, 5});
    QMenu* menu = OpenPopup();
    ASSERT_NE(menu, nullptr);
    Choose(menu, "Copy host name");
    EXPECT_EQ(ClipboardText(), "\\u202E1ved");
    auto* list = dynamic_cast<platform::ListBox*>(item(ui::IDC_DEVICE_LIST));
    const auto* record = reinterpret_cast<const discovery::DeviceRecord*>(list->ItemValue(list->Selection()));
    EXPECT_STREQ(record->ident, "\u202E1ved");
}

// With no board chosen there is nothing to copy: the list offers no menu, an edit field its own.
TEST_F(MainDialogTest, NoCopyMenuWithoutABoard) {
    add({"bench5", "Cortex-M4", 0x7F000005});
    QAbstractItemView* view = listView();
    RightClick(view->viewport(), {view->viewport()->width() / 2, view->viewport()->height() - 2});
    EXPECT_EQ(OpenPopup(), nullptr);
    RightClick(widget(ui::IDC_MAC_ADDRESS), {5, 5});
    QMenu* own = OpenPopup();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(ItemTexts(own).contains("Copy IP address"));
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
    EXPECT_FALSE(dialog_->IsEnded());
}

// WCAG's relative luminance and contrast ratio.
double Luminance(QColor colour) {
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a widget's text as drawn: the most frequent colour of its picture is the
// background, and the text's colour is the one that stands out most from it.
double DrawnContrast(QWidget* widget) {
    const QImage picture = widget->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    const auto background = std::max_element(counts.begin(), counts.end(),
                                              [](const auto& a, const auto& b) { return a.second < b.second; });
    double best = 1.0;
    for (const auto& [colour, count] : counts) best = std::max(best, Contrast(colour, background->first));
    return best;
}

// The address field stays read-only but reads like text: contrast of at least 4.5:1 in each
// of its four fields, which can be selected and copied from and take no typing.
TEST_F(MainDialogTest, AddressFieldIsReadableSelectableAndReadOnly) {
    add({"bench7", "Cortex-A8", 0xC0A80A07});
    select("bench7");
    const QList<QLineEdit*> fields = widget(ui::IDC_IP_ADDRESS)->findChildren<QLineEdit*>();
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
    EXPECT_EQ(dialog_->ReadTargetAddress(), 0xC0A80A07u);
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
    EXPECT_TRUE(dialog_->IsEnded());
    EXPECT_TRUE(stubs_.waitFor(1, std::chrono::milliseconds(300)).empty());
}

std::string AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).toStdString() : std::string();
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
        int id;
        const char* name;
        const char* label;  // the label tied to the field; null for none
    } cases[] = {
        {ui::IDC_DEVICE_LIST, "Available Devices", nullptr},
        {ui::IDC_IP_ADDRESS, "IP address", "IP address:"},
        {ui::IDC_MAC_ADDRESS, "MAC address", "MAC address:"},
        {ui::IDC_IDENT, "Ident", "Ident:"},
        {ui::IDC_DEVICE_INFO, "Device Info", "Device Info:"},
        {ui::IDC_DEVICE_NAME, "Device Name", "Device Name:"},
        {ui::IDC_TELNET, "Telnet", nullptr},
        {ui::IDC_CLEAR, "Clear", nullptr},
        {ui::IDC_EXIT, "Exit", nullptr},
        {ui::IDC_FTP, "FTP", nullptr},
        {ui::IDC_SSH, "SSH", nullptr},
        {ui::IDC_REMOTE_DESK, "Remote Desk", nullptr},
        {ui::IDC_SMB, "SMB", nullptr},
        {ui::IDC_SFTP, "SFTP", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccessibleName(widget(c.id)), c.name);
        EXPECT_EQ(AccessibleLabel(widget(c.id)), c.label ? c.label : "");
    }
    // Inside the address control the focus lands on one of four fields: each is named too.
    for (QLineEdit* field : widget(ui::IDC_IP_ADDRESS)->findChildren<QLineEdit*>())
        EXPECT_EQ(AccessibleName(field), "IP address");
    for (QWidget* w : FocusableWidgets(frame()))
        EXPECT_NE(AccessibleName(w), "") << w->metaObject()->className();

    // The user-name dialog, opened from the menu.
    QAction* menuItem = MenuItem(frame(), "Target Username");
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
