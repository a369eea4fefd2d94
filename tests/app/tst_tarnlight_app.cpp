// The application object in this process: the socket layer's failure, and a whole run of the
// main window in which the built board simulator announces boards on loopback.

#include "app/tarnlight_app.h"

#include "platform/application.h"
#include "platform/settings_store.h"
#include "sessions/settings_table.h"
#include "support/free_udp_port.h"
#include "support/message_box_catcher.h"
#include "support/temporary_user_session_posix.h"
#include "ui/qt/address_field_qt.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/main_window_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class AppTest : public testing::Test {};

// The running program's main window; null before it shows.
ui::qt::MainWindowQt* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<ui::qt::MainWindowQt*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// Clicks the row, as the user would.
void ChooseRow(ui::qt::MainWindowQt& window, int row) {
    QAbstractItemView* list = window.boardList();
    const QModelIndex index = list->model()->index(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Announces a board with the built simulator.
void Announce(std::uint16_t port, const QStringList& args) {
    EXPECT_EQ(QProcess::execute(TARNLIGHT_BINARY_DIR "/tarnlight-announce",
                                args + QStringList{"--port", QString::number(port)}),
              0);
}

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
}

// The whole run: title with the version, three simulated boards listed in name order (one of
// them by the address in its text), Exit ends the run.
TEST_F(AppTest, RunsTheMainWindowUntilExit) {
    const std::uint16_t port = FreeUdpPort();
    const QStringList boards[] = {
        {"--ident", "zeta", "--info", "ARM64", "--from", "127.0.0.21"},
        {"--ident", "Alpha", "--info", "Cortex-M4", "--from", "127.0.0.22"},
        {"--ident", "mid", "--address-text", "127.3.4.5"},
    };
    std::string title;
    std::vector<std::string> listed;
    std::vector<std::optional<std::uint32_t>> addresses;
    bool shown = false;

    QTimer::singleShot(0, [&] {
        ui::qt::MainWindowQt* window = MainWindow();
        shown = window != nullptr;
        if (!window) return;
        title = window->windowTitle().toStdString();
        for (const QStringList& args : boards) Announce(port, args);
        QAbstractItemView* list = window->boardList();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 3; }, 5000));
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            listed.push_back(list->model()->index(row, 0).data().toString().toStdString());
            ChooseRow(*window, row);
            addresses.push_back(window->addressField()->shownAddress());
        }
        QTest::mouseClick(window->control(ui::ControlPart::Exit), Qt::LeftButton);
    });
    app::TarnlightApp app([] { return true; }, port);
    app.Run();

    EXPECT_TRUE(shown);
    EXPECT_EQ(title, "Tarnlight 1.4");
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha", "mid", "zeta"}));
    EXPECT_EQ(addresses, (std::vector<std::optional<std::uint32_t>>{0x7F000016, 0x7F030405, 0x7F000015}));
    EXPECT_EQ(MainWindow(), nullptr);
}

// SIGTERM, SIGINT and SIGHUP end the run through the exit routine, as Exit does: the Remote
// Desktop hint written during the run is gone afterwards.
TEST_F(AppTest, TerminationSignalsRunTheExitRoutine) {
    TemporaryUserSession session;
    ASSERT_TRUE(session.isValid());
    const platform::StoreSection server =
        sessions::SectionOf(sessions::SettingsSection::RemoteDesktopServer, "dev1");
    const auto hintStored = [&] {
        const platform::Result<bool> exists = platform::StoreSectionExists(server);
        return exists.ok() && exists.value();
    };
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::uint16_t port = FreeUdpPort();
        bool ranWithHint = false;
        QTimer::singleShot(0, [&] {
            ui::qt::MainWindowQt* window = MainWindow();
            if (!window) return;
            Announce(port, {"--ident", "dev1", "--info", "ARM64", "--from", "127.0.0.23"});
            if (!QTest::qWaitFor([&] { return window->boardList()->model()->rowCount() == 1; }, 5000)) return;
            ChooseRow(*window, 0);
            QTest::mouseClick(window->control(ui::ControlPart::RemoteDesk), Qt::LeftButton);
            ranWithHint = hintStored();
            std::raise(signal);
        });
        app::TarnlightApp app([] { return true; }, port);
        app.Run();
        EXPECT_TRUE(ranWithHint);
        EXPECT_FALSE(hintStored());
    }
}

}  // namespace
