// Notifications through the freedesktop service over D-Bus, against a stand-in service on a
// private bus: the title and body arrive as given (UTF-8 on the bus), a bus without the service
// is told at once and shows nothing, and a service that never answers does not hold the caller.

#include "platform/notifications.h"

#include "support/fake_gvfs.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

const auto* const kBus = testing::AddGlobalTestEnvironment(new PrivateSessionBus);
const QString kService = QStringLiteral("org.freedesktop.Notifications");

bool ServiceRegistered() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService); }

// The stand-in, on the bus while alive; what it was asked to show, one line each.
class FakeNotifications {
public:
    FakeNotifications() {
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start("/usr/bin/python3", {QStringLiteral(TARNLIGHT_SOURCE_DIR "/tests/platform/qt/fake_notifications_daemon.py"),
                                            dir_.filePath("shown.log")});
        registered_ = QTest::qWaitFor(ServiceRegistered, 10000);
    }
    ~FakeNotifications() {
        process_.kill();
        process_.waitForFinished();
        EXPECT_TRUE(QTest::qWaitFor([] { return !ServiceRegistered(); }, 5000));
    }
    bool registered() const { return registered_; }
    void hang() { QFile(dir_.filePath("hang")).open(QIODevice::WriteOnly); }
    QStringList shown() const {
        QFile file(dir_.filePath("shown.log"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool waitForShown(int count) const {
        return QTest::qWaitFor([&] { return shown().size() >= count; }, 5000);
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    bool registered_ = false;
};

TEST(DesktopNotification, WithoutTheServiceNothingIsShownAndItSaysSo) {
    ASSERT_FALSE(ServiceRegistered());
    const platform::Status shown = platform::ShowDesktopNotification("rack-a-01 went silent", "Tarnlight");
    ASSERT_FALSE(shown);
    EXPECT_EQ(shown.error(), ENOENT);
}

TEST(DesktopNotification, TheServiceGetsTheTitleAndBody) {
    FakeNotifications service;
    ASSERT_TRUE(service.registered());
    ASSERT_TRUE(platform::ShowDesktopNotification("rack-a-01 went silent", "Tarnlight"));
    // The program's encoding is UTF-8 here; the bus carries the same text.
    ASSERT_TRUE(platform::ShowDesktopNotification("Pr\xC3\xBC" "fstand S\xC3\xBC" "d appeared", "3 boards, 2 more"));
    ASSERT_TRUE(service.waitForShown(2));
    EXPECT_EQ(service.shown(), (QStringList{QStringLiteral("Tarnlight\track-a-01 went silent\tTarnlight"),
                                            QString::fromUtf8("Tarnlight\tPrüfstand Süd appeared\t3 boards, 2 more")}));
}

TEST(DesktopNotification, AServiceThatNeverAnswersDoesNotHoldTheCaller) {
    FakeNotifications service;
    ASSERT_TRUE(service.registered());
    service.hang();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(platform::ShowDesktopNotification("silent", ""));
    EXPECT_TRUE(service.waitForShown(3));
}

}  // namespace
