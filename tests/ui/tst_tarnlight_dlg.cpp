// The main window on real widgets: start-up state, the details panel, the action buttons and
// the ARM64 rule, Clear, the keyboard, the exit routes and the Version box. Boards are put
// into the list the way the listener does, through activeDeviceList; the user's selection is
// a mouse click on the list.

#include "ui/tarnlight_dlg.h"

#include "discovery/device_list.h"
#include "platform/application.h"
#include "platform/datagram_sender.h"
#include "platform/qt/qt_control.h"
#include "platform/registry.h"
#include "platform/window_styles.h"
#include "sessions/remote_desktop.h"
#include "sessions/session_hosts_testing.h"
#include "sessions/session_settings.h"
#include "sessions/smb_share.h"
#include "sessions/target_user.h"
#include "announcement_builder.h"
#include "platform/datagram_sender.h"
#include "support/free_udp_port.h"
#include "support/udp_port_holder.h"
#include "support/message_box_catcher.h"
#include "support/stub_programs.h"
#include "support/temporary_user_session.h"
#include "ui/device_details.h"
#include "announcement_builder.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

namespace {

// The order matters to the checks: enabledButtons() returns ids in this order, so a literal list
// compared with it has to follow the same order.
constexpr int kActionButtons[] = {IDC_TELNET, IDC_REG_SAVE, IDC_FTP, IDC_SMB,
                                  IDC_SSH, IDC_REMOTE_DESK, IDC_SFTP};

// The three members without defaults come first, so a test can write just ident, info and address,
// as in {"alpha", "x", 0x7F000002}. Addresses have the first octet in the top byte: that one is
// 127.0.0.2.
struct Board {
    const char* ident;
    const char* info;
    std::uint32_t address;
    const char* name = "board";
    std::uint16_t mac[3] = {0x1A00, 0x3C2B, 0x5E4D};  // 00:1A:2B:3C:4D:5E
};

// Gives each test its own user session, port and created window. Several tests replace dialog_
// with a window of their own, so the helpers look everything up through dialog_ at the time of the
// call.
class MainDialogTest : public testing::Test {
public:
    // Runs once, ahead of the first SetUp, so the resources are registered before any dialog is
    // created.
    static void SetUpTestSuite() { RegisterResources(); }

    // A failed ASSERT here ends the set-up and googletest then skips the test body, so the tests
    // may use dialog_ without checking it for null. TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(session_.isValid());
        ResetSessionHostsForTesting();
        port_ = FreeUdpPort();
        dialog_ = std::make_unique<CTarnlightDlg>(port_);
        ASSERT_TRUE(dialog_->Create());
    }
    // Destroys the window while session_ still exists, since members go after TearDown. A dialog_
    // that is already empty does no harm here.
    void TearDown() override {
        dialog_.reset();
    }

    platform::Window* item(int id) const { return dialog_->GetDlgItem(id); }
    QWidget* widget(int id) const { return platform::qt::WidgetOf(item(id)); }
    QWidget* frame() const { return platform::qt::DialogWidget(*dialog_); }
    // The cast gives null for any other kind of control, so callers depend on IDC_IP_ADDRESS
    // naming an address control.
    platform::IpAddressControl* ipControl() const {
        return dynamic_cast<platform::IpAddressControl*>(item(IDC_IP_ADDRESS));
    }
    // Accepts both shapes of list control: the widget may be the item view itself or a container
    // with the view somewhere below it.
    QAbstractItemView* listView() const {
        QWidget* list = widget(IDC_DEVICE_LIST);
        if (auto* view = qobject_cast<QAbstractItemView*>(list)) return view;
        return list->findChild<QAbstractItemView*>();
    }

    // Ownership of the record passes to the device list. A failing ASSERT in here leaves just this
    // helper; the calling test carries on.
    void add(const Board& board) {
        auto record = std::make_unique<DeviceRecord>();
        std::memset(record.get(), 0, sizeof *record);
        record->ipAddress = board.address;
        // The size comes from the record's field, so Board::mac must be at least that long.
        std::memcpy(record->macAddress, board.mac, sizeof record->macAddress);
        // Copies at most 63 characters into memory zeroed above, so a field of 64 bytes keeps a
        // terminating zero even when the text is longer.
        std::strncpy(record->deviceName, board.name, 63);
        std::strncpy(record->deviceInfo, board.info, 63);
        std::strncpy(record->ident, board.ident, 63);
        ASSERT_NE(activeDeviceList, nullptr);
        activeDeviceList->AddDevice(std::move(record));
    }

    // Clicks the list entry of the board with the ident, as the user would.
    void select(const std::string& ident) {
        auto* list = dynamic_cast<platform::ListBox*>(item(IDC_DEVICE_LIST));
        for (int i = 0; i < list->GetCount(); ++i) {
            // An entry's item data is the address of its record. The first entry with a matching
            // ident wins, so boards that share an ident can't be told apart here.
            const auto* record = reinterpret_cast<const DeviceRecord*>(list->GetItemData(i));
            if (record && ident == record->ident) {
                QAbstractItemView* view = listView();
                const QModelIndex index = view->model()->index(i, 0);
                // A row scrolled out of sight has no place in the viewport that a click could hit.
                // The click itself goes to the viewport because that is the widget which receives
                // a Qt item view's mouse events.
                view->scrollTo(index);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                  view->visualRect(index).center());
                // Confirms that the click landed on the intended row; otherwise later checks would
                // look at the panel of another board.
                ASSERT_EQ(list->GetCurSel(), i);
                return;
            }
        }
        FAIL() << "no entry " << ident;
    }

    // Looks at the enabled state and not at visibility, which is why tests check separately that
    // IDC_REG_SAVE is hidden.
    std::vector<int> enabledButtons() const {
        std::vector<int> out;
        for (int id : kActionButtons)
            if (item(id)->IsWindowEnabled()) out.push_back(id);
        return out;
    }
    std::string text(int id) const { return item(id)->GetWindowText(); }
    std::string status() const { return text(IDC_DISCOVERY_STATUS); }
    // Built with port_, so it fits a window listening there and not one that a test created on
    // another port.
    std::string listening(const std::string& boards) const {
        return "Listening on UDP port " + std::to_string(port_) + ": " + boards;
    }
    int listed() const { return dynamic_cast<platform::ListBox*>(item(IDC_DEVICE_LIST))->GetCount(); }

    // A real announcement from 127.0.0.<last> to the window's listener.
    void announce(int last, const std::string& ident) {
        // Sending returns before the window has read the datagram, so a caller has to let events
        // run, for example with qWaitFor on listed(), before it checks the list.
        AnnouncementFields f;
        f.ident = ident;
        f.length = 200;
        const std::vector<std::uint8_t> datagram = BuildAnnouncement(f);
        platform::DatagramSender sender;
        // The number becomes the last octet of the sender's address: 31 is 0x1F, giving 0x7F00001F
        // or 127.0.0.31. It has to stay within 0 to 255 to leave the other octets alone.
        ASSERT_TRUE(sender.Open(0x7F000000u | static_cast<std::uint32_t>(last)));
        ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), 0x7F000001u, port_));
    }

    // The control that has the focus, by id; 0 when it is none of the dialog's.
    int focusedId() const {
        static const int ids[] = {IDC_DEVICE_LIST, IDC_IP_ADDRESS, IDC_MAC_ADDRESS, IDC_IDENT,
                                  IDC_DEVICE_INFO, IDC_DEVICE_NAME, IDC_TELNET, IDC_CLEAR,
                                  IDC_EXIT, IDC_REG_SAVE, IDC_FTP, IDC_SSH, IDC_REMOTE_DESK,
                                  IDC_SMB, IDC_SFTP};
        // The focus may sit on a child inside a control, so the walk goes up through the parents
        // until one of them is a control in the table.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            for (int id : ids)
                if (widget(id) == w) return id;
        return 0;
    }

    // Declaration order counts: stubs_ is bound to a part of session_ and needs it constructed
    // first, and dialog_ comes last so that it is destroyed before the session.
    TemporaryUserSession session_;
    StubPrograms& stubs_ = session_.stubs();
    std::uint16_t port_ = 0;
    std::unique_ptr<CTarnlightDlg> dialog_;
};

// Searches all levels below the frame, so actions inside menus are found too. The text must match
// exactly, including any ampersand for a shortcut; null means no match.
QAction* MenuItem(QWidget* frame, const QString& text) {
    for (QAction* action : frame->findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}

// Dialogs are recognised by title and must be visible. Their order is whatever topLevelWidgets()
// gives, so a caller with two open must tell them apart by content.
std::vector<QWidget*> OpenUserNameDialogs() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Tarnlight - SSH User") out.push_back(w);
    return out;
}

QPushButton* Button(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST_F(MainDialogTest, StartsEmptyWithTitleIconAndNoActions) {
    // This test program has no version block: string 104 and one blank.
    EXPECT_EQ(dialog_->GetWindowText(), "Tarnlight ");
    const QList<QSize> sizes = frame()->windowIcon().availableSizes();
    for (QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)}) EXPECT_TRUE(sizes.contains(size));
    EXPECT_TRUE(enabledButtons().empty());
    EXPECT_FALSE(item(IDC_REG_SAVE)->IsWindowVisible());
    std::uint32_t address = 1;
    EXPECT_EQ(ipControl()->GetAddress(address), 0);  // blank, not 0.0.0.0
    EXPECT_EQ(dialog_->ReadTargetAddress(), 0u);
    // The list the listener reaches is the window's list box.
    add({"alpha", "x", 0x7F000002});
    // add() goes through activeDeviceList, so a count of 1 in the window's own control shows that
    // both are the same list.
    EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(IDC_DEVICE_LIST))->GetCount(), 1);
}

TEST_F(MainDialogTest, SelectionFillsThePanel) {
    add({"bench-7", "Cortex-A8", 0xC0A80A07, "Lab board"});
    select("bench-7");
    EXPECT_EQ(text(IDC_DEVICE_NAME), "Lab board");
    EXPECT_EQ(text(IDC_DEVICE_INFO), "Cortex-A8");
    EXPECT_EQ(text(IDC_IDENT), "bench-7");
    // Each 16-bit word of Board::mac appears low byte first: 0x1A00 gives 00:1A, 0x3C2B gives
    // 2B:3C and 0x5E4D gives 4D:5E.
    EXPECT_EQ(text(IDC_MAC_ADDRESS), "00:1A:2B:3C:4D:5E");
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
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(testing::Message() << '"' << c.info << '"');
        DeviceRecord record{};
        std::strcpy(record.deviceInfo, c.info);
        EXPECT_EQ(IsArm64Device(record), c.arm64);
    }
    // A field filled to its end without a terminator is not read past.
    DeviceRecord full{};
    // Leaves a field that begins with ARM64 and goes on with further letters up to its last byte,
    // so comparing just the first five characters would wrongly accept it.
    std::memset(full.deviceInfo, 'A', sizeof full.deviceInfo);
    std::memcpy(full.deviceInfo, "ARM64", 5);
    EXPECT_FALSE(IsArm64Device(full));
}

TEST_F(MainDialogTest, ActionsFollowTheArm64Rule) {
    // IDC_REG_SAVE is in neither set, so it is expected to stay disabled for every kind of board.
    const std::vector<int> arm64 = {IDC_SMB, IDC_SSH, IDC_REMOTE_DESK, IDC_SFTP};
    const std::vector<int> other = {IDC_TELNET, IDC_FTP};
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
        // Rebuilt in the order of kActionButtons to match enabledButtons(), so the two sets above
        // may be written in any order.
        std::vector<int> expected;
        for (int id : kActionButtons)
            if (std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end())
                expected.push_back(id);
        EXPECT_EQ(enabledButtons(), expected);
        EXPECT_FALSE(item(IDC_REG_SAVE)->IsWindowVisible());
    }
}

TEST_F(MainDialogTest, AddressZeroShowsZerosAndKeepsTheButtons) {
    add({"arm", "ARM64", 0x7F000003});
    add({"zero", "other", 0, "no address"});
    // The ARM64 board goes first so that there is a set of enabled buttons to keep. The second
    // board's info is "other", so enabled ARM64 buttons afterwards can't come from its own text.
    select("arm");
    select("zero");
    std::uint32_t address = 1;
    EXPECT_EQ(ipControl()->GetAddress(address), 4);  // 0.0.0.0, no blank field
    EXPECT_EQ(address, 0u);
    EXPECT_EQ(text(IDC_DEVICE_NAME), "no address");
    EXPECT_EQ(text(IDC_DEVICE_INFO), "other");
    EXPECT_EQ(text(IDC_IDENT), "zero");
    EXPECT_EQ(enabledButtons(), (std::vector<int>{IDC_SMB, IDC_SSH, IDC_REMOTE_DESK, IDC_SFTP}));
    EXPECT_EQ(dialog_->ReadTargetAddress(), 0u);

    // SSH, SFTP and Remote Desk then do nothing; SMB acts on the board by its name.
    for (int id : {IDC_SSH, IDC_SFTP, IDC_REMOTE_DESK})
        QTest::mouseClick(widget(id), Qt::LeftButton);
    // Waits up to 300 ms for a first record; an empty result means none of the three clicks
    // started a stub program.
    EXPECT_TRUE(stubs_.waitFor(1, std::chrono::milliseconds(300)).empty());
    MessageBoxCatcher messages;
    QTest::mouseClick(widget(IDC_SMB), Qt::LeftButton);
    // The SMB action can run other programs besides xdg-open, so the expected call is looked for
    // anywhere among the records.
    const std::vector<Invocation> records = stubs_.waitFor(4);
    EXPECT_NE(std::find(records.begin(), records.end(), Invocation{"xdg-open", {"smb://zero;Qel@zero/"}}),
              records.end());

    // After Clear, the first board selected has address 0: every button stays disabled.
    QTest::mouseClick(widget(IDC_CLEAR), Qt::LeftButton);
    // The info is ARM64 this time, yet nothing gets enabled: address 0 keeps the state before it,
    // and Clear has just disabled everything.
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
        QTest::mouseClick(widget(IDC_CLEAR), Qt::LeftButton);
        EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(IDC_DEVICE_LIST))->GetCount(), 0);
        std::uint32_t address = 1;
        EXPECT_EQ(ipControl()->GetAddress(address), 0);
        EXPECT_EQ(dialog_->ReadTargetAddress(), 0u);
        for (int id : {IDC_DEVICE_INFO, IDC_DEVICE_NAME, IDC_MAC_ADDRESS, IDC_IDENT})
            EXPECT_EQ(text(id), "") << id;
        EXPECT_TRUE(enabledButtons().empty());
    }
    // Gives a message box that was merely queued by the clicks time to appear before the catcher
    // is read.
    QTest::qWait(20);
    EXPECT_TRUE(messages.messages().empty());
    // The listener's way in still works: a board heard again is listed anew.
    add({"one", "ARM64", 0x7F000004});
    EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(IDC_DEVICE_LIST))->GetCount(), 1);
}

// From the device list, Tab visits the read-only fields, then the enabled buttons in
// template order, and comes back to the list; disabled and hidden controls are skipped.
TEST_F(MainDialogTest, TabOrderFromTheList) {
    // The length of visits is also the number of Tab presses, and its last entry is the list
    // again, so each row proves a closed round. The unselected case must come first, since later
    // rows leave a selection behind.
    const struct {
        const char* name;
        const char* info;  // null: nothing selected
        std::vector<int> visits;
    } cases[] = {
        {"nothing_selected", nullptr,
         {IDC_MAC_ADDRESS, IDC_IDENT, IDC_DEVICE_INFO, IDC_DEVICE_NAME, IDC_CLEAR, IDC_EXIT,
          IDC_DEVICE_LIST}},
        {"arm64_selected", "ARM64",
         {IDC_MAC_ADDRESS, IDC_IDENT, IDC_DEVICE_INFO, IDC_DEVICE_NAME, IDC_CLEAR, IDC_EXIT,
          IDC_SSH, IDC_REMOTE_DESK, IDC_SMB, IDC_SFTP, IDC_DEVICE_LIST}},
        {"other_selected", "Cortex-M4",
         {IDC_MAC_ADDRESS, IDC_IDENT, IDC_DEVICE_INFO, IDC_DEVICE_NAME, IDC_TELNET, IDC_CLEAR,
          IDC_EXIT, IDC_FTP, IDC_DEVICE_LIST}},
    };
    // Qt assigns keyboard focus within the active window; before activation focusWidget() may be
    // null and there would be nothing to send the key to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    std::uint32_t address = 0x7F000020;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.info) {
            add({c.name, c.info, address++});
            select(c.name);
        } else {
            widget(IDC_DEVICE_LIST)->setFocus();
        }
        ASSERT_EQ(focusedId(), IDC_DEVICE_LIST);
        std::vector<int> visits;
        for (std::size_t i = 0; i < c.visits.size(); ++i) {
            // Each press goes to the widget that has the focus at that moment, since the press
            // before has moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visits.push_back(focusedId());
        }
        EXPECT_EQ(visits, c.visits);
    }
}

TEST_F(MainDialogTest, EnterOnClearClearsInsteadOfExiting) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"one", "ARM64", 0x7F000004});
    // Enter with the focus on the list leaves the program, so the focus has to be on Clear for
    // this to test the button's own reaction.
    widget(IDC_CLEAR)->setFocus();
    QTest::keyClick(widget(IDC_CLEAR), Qt::Key_Return);
    EXPECT_FALSE(dialog_->IsEnded());
    EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(IDC_DEVICE_LIST))->GetCount(), 0);
}

// Every way out runs the exit routine (it removes the run's Remote Desktop hint) and ends
// with 1; Escape too, by our choice.
TEST_F(MainDialogTest, EveryWayOutRunsTheExitRoutine) {
    const struct {
        const char* name;
        std::function<void(MainDialogTest&)> leave;
    } cases[] = {
        {"enter_on_list", [](MainDialogTest& t) {
             t.widget(IDC_DEVICE_LIST)->setFocus();
             QTest::keyClick(t.widget(IDC_DEVICE_LIST), Qt::Key_Return);
         }},
        {"exit_button", [](MainDialogTest& t) { QTest::mouseClick(t.widget(IDC_EXIT), Qt::LeftButton); }},
        {"escape", [](MainDialogTest& t) { QTest::keyClick(t.widget(IDC_DEVICE_LIST), Qt::Key_Escape); }},
        {"close_box", [](MainDialogTest& t) { t.frame()->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each route ends its window, so the next needs a new one. The new dialog is constructed
        // before the assignment destroys the old, hence a fresh port instead of one the old window
        // may still hold.
        dialog_ = std::make_unique<CTarnlightDlg>(FreeUdpPort());
        ASSERT_TRUE(dialog_->Create());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        ResetSessionHostsForTesting();
        // Must name the key that StoreUsernameHint writes for dev1; with another name the open at
        // the end would fail whether or not the hint was removed.
        const std::string key = std::string(kRdpServersKeyPrefix) + "dev1";
        // Sets up by hand what a Remote Desktop session leaves for the exit routine: the stored
        // hint and the host's entry in rdpHintHosts.
        StoreUsernameHint("dev1", "dev1\\Qel");
        rdpHintHosts.push_back("dev1");
        c.leave(*this);
        EXPECT_TRUE(dialog_->IsEnded());
        EXPECT_EQ(dialog_->Result(), 1);
        platform::HKEY handle = nullptr;
        EXPECT_NE(platform::RegOpenKeyEx(key, platform::KEY_READ, &handle), platform::ERROR_SUCCESS);
    }
}

TEST_F(MainDialogTest, VersionBoxShowsTheTitleWithoutIcon) {
    QAction* version = nullptr;
    for (QAction* action : frame()->findChildren<QAction*>())
        if (action->text() == "Version") version = action;
    ASSERT_NE(version, nullptr);
    // The box takes its owner from the registered main window, which ownedByWindow checks below.
    // It is unregistered right after, because the pointer would otherwise outlive dialog_.
    platform::SetMainWindow(dialog_.get());
    MessageBoxCatcher catcher;
    version->trigger();
    platform::SetMainWindow(nullptr);
    ASSERT_EQ(catcher.messages().size(), 1u);
    const CaughtMessage& box = catcher.messages()[0];
    EXPECT_EQ(box.text, "Tarnlight ");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.caption, QString::fromStdString(platform::ApplicationTitle()));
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
    // trigger() does not return until the dialog has closed, so the dialog is operated from a
    // timer that is started beforehand and fires in the dialog's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != "Tarnlight - SSH User") continue;
            auto* edit = w->findChild<QLineEdit*>();
            QPushButton* ok = nullptr;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == "OK") ok = b;
            // A dialog that lacks its edit field or OK button at this tick is tried again at the
            // next, as the timer is still running.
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
    EXPECT_EQ(ReadTargetUser(), "builder");
    EXPECT_TRUE(messages.texts().empty());
}

// While the SMB action waits for its password console, the window's events go on: timers
// fire and announcements are listed as they come, so none is lost to a full socket buffer.
TEST_F(MainDialogTest, SmbWaitKeepsListingBoards) {
    const std::uint16_t port = FreeUdpPort();
    dialog_ = std::make_unique<CTarnlightDlg>(port);
    ASSERT_TRUE(dialog_->Create());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    add({"dev1", "ARM64", 0x7F000002});
    select("dev1");
    session_.stubs().setExitCode("gio", "info", 2);  // no connection yet: the console opens
    // The delay must outlast the sending: 12 batches at 20 ms intervals need about 240 ms, well
    // within 2500 ms.
    session_.stubs().setDelay("x-terminal-emulator", std::chrono::milliseconds(2500));

    // Far more than the socket's default buffer holds while nobody reads (about 166).
    constexpr int kBatches = 12, kPerBatch = 50;
    int batchesSent = 0;
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(0x7F000001));
    QTimer batches;
    QObject::connect(&batches, &QTimer::timeout, [&] {
        for (int i = 0; i < kPerBatch; ++i) {
            AnnouncementFields fields;
            // Numbers run on across batches, giving each board its own ident and address. With
            // batchesSent = 4 and i = 10, n is 210: board210 at 10.1.1.11. The last, 599, gets
            // 10.1.2.200.
            const int n = batchesSent * kPerBatch + i;
            fields.ident = "board" + std::to_string(n);
            fields.addressText = "10.1." + std::to_string(n / 200) + "." + std::to_string(n % 200 + 1);
            fields.length = 216;
            const auto datagram = BuildAnnouncement(fields);
            sender.SendTo(datagram.data(), int(datagram.size()), 0x7F000001, port);
        }
        if (++batchesSent == kBatches) batches.stop();
    });
    // No events are processed between this start and the click, so the batches go out during the
    // wait inside the click. A wait that blocked events would leave batchesSent at 0.
    batches.start(20);

    QTest::mouseClick(widget(IDC_SMB), Qt::LeftButton);  // returns when the console has closed
    EXPECT_EQ(batchesSent, kBatches);
    // dev1 plus 12 * 50 announced boards makes 601; a single dropped datagram would show here.
    EXPECT_EQ(dynamic_cast<platform::ListBox*>(item(IDC_DEVICE_LIST))->GetCount(),
              1 + kBatches * kPerBatch);
    EXPECT_EQ(smbShareLogins.size(), 1u);
}

// Each button starts its own session for the selected board (stub clients record them).
TEST_F(MainDialogTest, ActionButtonsStartTheirSessions) {
    add({"bench5", "Cortex-M4", 0x7F000005});
    add({"arm6", "ARM64", 0x7F000006});
    // Remote Desk and SMB address the board by its ident, the other four by its IP address.
    const struct {
        const char* ident;
        int button;
        Invocation expected;
    } cases[] = {
        {"bench5", IDC_TELNET, {"telnet", {"127.0.0.5"}}},
        {"bench5", IDC_FTP, {"xdg-open", {"ftp://127.0.0.5"}}},
        {"arm6", IDC_SSH, {"ssh", {"Qel@127.0.0.6"}}},
        {"arm6", IDC_SFTP, {"xdg-open", {"sftp://Qel@127.0.0.6"}}},
        {"arm6", IDC_REMOTE_DESK, {"xfreerdp", {"/v:arm6", "/u:arm6\\Qel", "/cert:tofu"}}},
        {"arm6", IDC_SMB, {"xdg-open", {"smb://arm6;Qel@arm6/"}}},
    };
    MessageBoxCatcher messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.program);
        select(c.ident);
        // Emptied just before the click, so a record from an earlier row can't satisfy this one.
        stubs_.clearLog();
        QTest::mouseClick(widget(c.button), Qt::LeftButton);
        bool found = false;
        // The client starts on its own time and other records may arrive first, so the log is read
        // again up to 50 times with 50 ms between, until the expected call is in it.
        for (int tries = 0; tries < 50 && !found; ++tries) {
            const std::vector<Invocation> records = stubs_.waitFor(1);
            found = std::find(records.begin(), records.end(), c.expected) != records.end();
            if (!found) QTest::qWait(50);
        }
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace

namespace {

// The status line under the actions counts what the listener lists, and what Clear empties.
TEST_F(MainDialogTest, StatusLineCountsTheListedBoards) {
    EXPECT_EQ(status(), listening("no boards listed"));
    // Fits the Tab order tested above, in which the status line has no place.
    EXPECT_EQ(widget(IDC_DISCOVERY_STATUS)->focusPolicy(), Qt::NoFocus);
    announce(31, "one");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 1; }, 5000));
    EXPECT_EQ(status(), listening("1 board listed"));
    announce(32, "two");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 2; }, 5000));
    EXPECT_EQ(status(), listening("2 boards listed"));
    QTest::mouseClick(widget(IDC_CLEAR), Qt::LeftButton);
    // Checked without waiting: Clear has to update the line within the click itself.
    EXPECT_EQ(status(), listening("no boards listed"));
}

// With the port held by another program the window says so, by name, and lists boards as soon
// as the port is free.
TEST_F(MainDialogTest, StatusLineNamesTheHolderOfThePortUntilItIsFree) {
    // The old window must give up port_ first, or the holder could not take it.
    dialog_.reset();
    UdpPortHolder holder(port_);
    ASSERT_TRUE(holder.holds());
    dialog_ = std::make_unique<CTarnlightDlg>(port_);
    ASSERT_TRUE(dialog_->Create());
    // The holder lives in this test process, so the name expected in the status line is the one
    // the kernel keeps for the process itself.
    std::ifstream comm("/proc/self/comm");
    std::string self;
    std::getline(comm, self);
    EXPECT_EQ(status(), "UDP port " + std::to_string(port_) + " is in use by " + self + " (pid " +
                            std::to_string(::getpid()) + "); trying again");

    holder.release();
    // The announcement has to wait for this status, since a datagram sent before the window has
    // the port would be lost.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == listening("no boards listed"); }, 5000)) << status();
    announce(33, "after");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == 1; }, 5000));
    EXPECT_EQ(status(), listening("1 board listed"));
}

// A flood of invented addresses fills the list to its limit; the status line says so, and
// nothing more is listed until Clear.
TEST_F(MainDialogTest, StatusLineReportsAFullList) {
    for (int i = 0; i < DeviceList::kMaxDevices - 1; ++i)
        add({"invented", "x", 0x0B000000u + static_cast<std::uint32_t>(i)});
    announce(34, "last-in");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed() == DeviceList::kMaxDevices; }, 5000));
    announce(35, "left-out");
    announce(36, "sentinel");
    // A refused board changes nothing that could be waited for, so a fixed pause gives the
    // listener time to read both datagrams.
    QTest::qWait(200);
    EXPECT_EQ(listed(), DeviceList::kMaxDevices);
    EXPECT_EQ(status(), listening("list full at 16384, new boards are not listed"));
    QTest::mouseClick(widget(IDC_CLEAR), Qt::LeftButton);
    // The same sender that was turned away is listed after Clear, so a refusal has no lasting
    // effect on a board.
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
        QTest::mouseClick(widget(IDC_EXIT), Qt::LeftButton);
        // Recorded while the user-name dialog is still open; after trigger() has returned, the
        // check could no longer tell hiding at once from hiding later.
        hiddenAtOnce = dialog_->IsEnded() && !frame()->isVisible();
        // Closes the dialog so that trigger() below can return.
        Button(open[0], "Cancel")->click();
    });
    poll.start(10);
    menuItem->trigger();
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_EQ(dialog_->Result(), 1);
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
        // Runs once: after the text is set to alice, ticks with a single dialog open do nothing
        // until the second appears.
        if (open.size() == 1 && open[0]->findChild<QLineEdit*>()->text() != "alice") {
            open[0]->findChild<QLineEdit*>()->setText("alice");
            // Queued instead of called, so that this callback returns first and the timer can tick
            // again while the second dialog is open.
            QTimer::singleShot(0, menuItem, &QAction::trigger);  // the second, from inside the first
        } else if (open.size() == 2) {
            poll.stop();
            // The text typed above identifies the first dialog, as the order of the two is not
            // fixed.
            QWidget* first = open[0]->findChild<QLineEdit*>()->text() == "alice" ? open[0] : open[1];
            QWidget* second = first == open[0] ? open[1] : open[0];
            Button(first, "OK")->click();
            firstHidden = !first->isVisible();
            // Read before the second dialog closes. The second runs inside the first one's event
            // loop, so storing the name after the first dialog's loop had returned would be too
            // late for this check.
            storedWhileSecondOpen = ReadTargetUser();
            Button(second, "Cancel")->click();
        }
    });
    poll.start(10);
    MessageBoxCatcher messages;
    menuItem->trigger();
    EXPECT_TRUE(firstHidden);
    EXPECT_EQ(storedWhileSecondOpen, "alice");
    EXPECT_EQ(ReadTargetUser(), "alice");
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
