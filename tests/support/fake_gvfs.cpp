/*
 * Runs a private D-Bus session bus for the test program and, per test, a Python process that takes
 * GVfs's name on it. SetUp must come before the first use of QDBusConnection::sessionBus(), which
 * reads the bus address from the environment. Tests and process then share one temporary folder:
 * mounts go in through mounts.txt, unmount requests come back through unmounts.log.
 */
#include "support/fake_gvfs.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdlib>

namespace {

const QString kFake = QStringLiteral(TARNLIGHT_SOURCE_DIR "/tests/platform/qt/fake_gvfs_daemon.py");

bool GvfsRegisteredWithin(bool registered, int milliseconds) {
    // The state is checked before the time, so a limit of 0 still gives one check; 10000 allows
    // 500 waits of 20 ms.
    for (int waited = 0; GvfsRegistered() != registered; waited += 20) {
        if (waited >= milliseconds) return false;
        QTest::qWait(20);
    }
    return true;
}

}  // namespace

void PrivateSessionBus::SetUp() {
    // Its socket in the test's own temporary folder, not in /tmp as the session's default.
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1",
                                  "--address=unix:dir=" + QDir::tempPath()});
    ASSERT_TRUE(daemon_.waitForReadyRead(10000)) << "dbus-daemon did not start";
    // Without trimmed() the line's newline would end up in the address.
    const QByteArray address = daemon_.readLine().trimmed();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.constData(), 1);
}

void PrivateSessionBus::TearDown() {
    daemon_.terminate();  // it removes its socket on the way out
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

bool GvfsRegistered() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.gtk.vfs.Daemon");
}

FakeGvfs::FakeGvfs(const QStringList& mounts) {
    QFile(dir_.filePath("mounts.txt")).open(QIODevice::WriteOnly);
    for (const QString& mount : mounts) add(mount);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start("/usr/bin/python3",
                   {kFake, dir_.filePath("unmounts.log"), dir_.filePath("mounts.txt")});
    // A timeout doesn't fail here; it leaves registered() false for the test to check.
    registered_ = GvfsRegisteredWithin(true, 10000);
}

void FakeGvfs::add(const QString& mount) {
    QFile file(dir_.filePath("mounts.txt"));
    if (file.open(QIODevice::Append)) file.write((mount + "\n").toUtf8());
}

void FakeGvfs::hangTracker() { QFile(dir_.filePath("tracker-hangs")).open(QIODevice::WriteOnly); }

FakeGvfs::~FakeGvfs() {
    process_.kill();
    process_.waitForFinished();
    // The bus drops the name only once it notices the closed connection. A FakeGvfs built sooner
    // could take the old owner for its own process.
    EXPECT_TRUE(GvfsRegisteredWithin(false, 5000));
}

QStringList FakeGvfs::unmounted() const {
    QFile file(dir_.filePath("unmounts.log"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList paths;
    // The newline ending the last record leaves an empty piece, which has no second field for
    // at(1) to take.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) paths << QString::fromUtf8(line.split(' ').at(1));
    return paths;
}
