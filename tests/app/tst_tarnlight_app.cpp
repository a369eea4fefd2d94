// The application object in this process: the socket layer's failure, and a whole run of the
// main window in which the built board simulator announces boards on loopback.

#include "app/tarnlight_app.h"

#include "discovery/device_list.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/qt/qt_control.h"
#include "platform/settings_store.h"
#include "sessions/remote_desktop.h"
#include "sessions/session_hosts_testing.h"
#include "sessions/session_settings.h"
#include "support/free_udp_port.h"
#include "support/message_box_catcher.h"
#include "support/temporary_user_session_posix.h"
#include "ui/resource_ids.h"
#include "ui/resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class AppTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ui::RegisterResources(); }
};

TEST_F(AppTest, SocketLayerFailureShowsOnlyTheMessage) {
    MessageBoxCatcher catcher;
    int otherWindows = -1;
    catcher.setOnOpen([&](const CaughtMessage&) {
        otherWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMessageBox*>(w)) ++otherWindows;
    });
    app::TarnlightApp app([] { return false; }, FreeUdpPort());
    app.Run();
    ASSERT_EQ(catcher.messages().size(), 1u);
    const CaughtMessage& box = catcher.messages()[0];
    EXPECT_EQ(box.text, "Windows sockets initialization failed.");
    EXPECT_EQ(box.icon, platform::MessageIcon::Warning);
    EXPECT_EQ(box.caption, platform::ApplicationTitle());
    EXPECT_FALSE(box.ownedByWindow);
    EXPECT_EQ(otherWindows, 0);
    EXPECT_EQ(platform::MainDialog(), nullptr);
}

// The whole run: title with the version, three simulated boards listed in name order (one of
// them by the address in its text), Exit ends the run.
TEST_F(AppTest, RunsTheMainWindowUntilExit) {
    const std::uint16_t port = FreeUdpPort();
    const QString announce = TARNLIGHT_BINARY_DIR "/tarnlight-announce";
    const QString portText = QString::number(port);
    const QStringList boards[] = {
        {"--ident", "zeta", "--info", "ARM64", "--from", "127.0.0.21"},
        {"--ident", "Alpha", "--info", "Cortex-M4", "--from", "127.0.0.22"},
        {"--ident", "mid", "--address-text", "127.3.4.5"},
    };
    std::string title;
    std::vector<std::string> listed;
    std::vector<std::uint32_t> addresses;
    bool mainWindowSet = false;

    QTimer::singleShot(0, [&] {
        platform::Dialog* dialog = platform::MainDialog();
        mainWindowSet = dialog != nullptr;
        if (!dialog) return;
        title = dialog->Text();
        for (const QStringList& args : boards)
            EXPECT_EQ(QProcess::execute(announce, args + QStringList{"--port", portText}), 0);
        auto* list = dynamic_cast<platform::ListBox*>(dialog->ControlById(ui::IDC_DEVICE_LIST));
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->Count() == 3; }, 5000));
        for (int i = 0; i < list->Count(); ++i) {
            const auto* record = reinterpret_cast<const discovery::DeviceRecord*>(list->ItemValue(i));
            listed.push_back(record->ident);
            addresses.push_back(record->ipAddress);
        }
        QTest::mouseClick(platform::qt::WidgetOf(dialog->ControlById(ui::IDC_EXIT)), Qt::LeftButton);
    });
    app::TarnlightApp app([] { return true; }, port);
    app.Run();

    EXPECT_TRUE(mainWindowSet);
    EXPECT_EQ(title, "Tarnlight 1.4");
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha", "mid", "zeta"}));
    EXPECT_EQ(addresses, (std::vector<std::uint32_t>{0x7F000016, 0x7F030405, 0x7F000015}));
    EXPECT_EQ(platform::MainDialog(), nullptr);
    EXPECT_EQ(discovery::activeDeviceList, nullptr);
}

// SIGTERM, SIGINT and SIGHUP end the run through the exit routine, as Exit does: the Remote
// Desktop hint written during the run is gone afterwards.
TEST_F(AppTest, TerminationSignalsRunTheExitRoutine) {
    TemporaryUserSession session;
    ASSERT_TRUE(session.isValid());
    const platform::StoreSection server = sessions::RdpServerSection("dev1");
    const auto hintStored = [&] {
        const platform::Result<bool> exists = platform::StoreSectionExists(server);
        return exists.ok() && exists.value();
    };
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        sessions::ResetSessionHostsForTesting();
        bool ranWithHint = false;
        QTimer::singleShot(0, [&] {
            sessions::StoreUsernameHint("dev1", "dev1\\Qel");
            sessions::rdpHintHosts.push_back("dev1");
            ranWithHint = hintStored();
            std::raise(signal);
        });
        app::TarnlightApp app([] { return true; }, FreeUdpPort());
        app.Run();
        EXPECT_TRUE(ranWithHint);
        EXPECT_FALSE(hintStored());
    }
    sessions::ResetSessionHostsForTesting();
}

}  // namespace
