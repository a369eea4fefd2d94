// Removing an SMB login's mount over D-Bus, against a stand-in for GVfs's daemon on a private
// bus: exactly the login's own mounts go, a mount that will not go is reported, and a bus
// without GVfs means nothing to remove. (The real daemon with a real Samba is the real-server
// suite's.)

#include "platform/process.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {

const QString kFake = QStringLiteral(TARNLIGHT_SOURCE_DIR "/tests/platform/qt/fake_gvfs_daemon.py");

// One private bus for the whole run: the program's session bus is chosen once per process.
class PrivateBus : public testing::Environment {
public:
    void SetUp() override {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        ASSERT_TRUE(daemon_.waitForReadyRead(10000)) << "dbus-daemon did not start";
        const QByteArray address = daemon_.readLine().trimmed();
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.constData(), 1);
    }
    void TearDown() override {
        daemon_.kill();
        daemon_.waitForFinished();
    }

private:
    QProcess daemon_;
};

const auto* const kBus = testing::AddGlobalTestEnvironment(new PrivateBus);

bool DaemonRegistered() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.gtk.vfs.Daemon");
}

bool DaemonRegisteredWithin(bool registered, int milliseconds) {
    for (int waited = 0; DaemonRegistered() != registered; waited += 20) {
        if (waited >= milliseconds) return false;
        QTest::qWait(20);
    }
    return true;
}

class SmbRemovalTest : public testing::Test {
protected:
    void TearDown() override {
        fake_.kill();
        fake_.waitForFinished();
        ASSERT_TRUE(DaemonRegisteredWithin(false, 5000));
    }
    // GVfs with these mounts (SERVER,DOMAIN,USER,ok|fail).
    void startGvfs(const QStringList& mounts) {
        fake_.setProcessChannelMode(QProcess::ForwardedChannels);
        fake_.start("/usr/bin/python3", QStringList{kFake, log()} + mounts);
        ASSERT_TRUE(DaemonRegisteredWithin(true, 10000));
    }
    QString log() const { return dir_.filePath("unmounts.log"); }
    QStringList unmounted() const {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList paths;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) paths << QString::fromUtf8(line.split(' ').at(1));
        return paths;
    }

    // The clean-up of dev1's connection as user service.
    static platform::StartReport removeDev1() {
        return platform::StartClient({platform::ClientKind::SmbCleanUp, "dev1", "service", {}, false});
    }

    QTemporaryDir dir_;
    QProcess fake_;
};

TEST_F(SmbRemovalTest, OnlyTheLoginsOwnMountsGo) {
    const struct {
        const char* name;
        QStringList mounts;
        QStringList expectedUnmounts;
    } cases[] = {
        {"own_mount", {"dev1,dev1,service,ok"}, {"/org/gtk/vfs/mount/1"}},
        // Another user's connection, or another host whose name holds this one, stays.
        {"among_others", {"dev1,dev1,other,ok", "dev10,dev10,service,ok", "dev1,dev1,service,ok"},
         {"/org/gtk/vfs/mount/3"}},
        {"host_in_other_letter_case", {"DEV1,Dev1,service,ok"}, {"/org/gtk/vfs/mount/1"}},
        {"user_in_other_letter_case", {"dev1,dev1,Service,ok"}, {}},
        {"no_mount_at_all", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log());
        startGvfs(c.mounts);
        const platform::StartReport report = removeDev1();
        EXPECT_TRUE(report.started());
        EXPECT_EQ(report.command, "");  // no program runs
        EXPECT_EQ(unmounted(), c.expectedUnmounts);
        TearDown();
    }
}

TEST_F(SmbRemovalTest, MountThatWillNotGoIsAnError) {
    startGvfs({"dev1,dev1,service,fail"});
    const platform::StartReport report = removeDev1();
    EXPECT_FALSE(report.started());
    EXPECT_EQ(report.error(), EBUSY);
    EXPECT_FALSE(report.reason.empty());
    EXPECT_EQ(unmounted(), QStringList{"/org/gtk/vfs/mount/1"});
}

TEST_F(SmbRemovalTest, BusWithoutGvfsHasNothingToRemove) {
    EXPECT_TRUE(removeDev1().started());
    EXPECT_FALSE(DaemonRegistered());  // and it was not started by asking
}

}  // namespace
