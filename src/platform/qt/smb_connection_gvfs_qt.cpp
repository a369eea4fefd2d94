// The SMB mounts as GVfs holds them, through its D-Bus interface: the mount tracker lists every
// mount (hidden ones too), and the mount's own backend unmounts it. A login's own mount is the
// hidden smb-server mount of that server, domain and user (no gio command can unmount it); its
// credential steps also make share mounts of that server, which are listed for the caller to
// tell apart. Every call waits at most until the caller's deadline.

#include "platform/smb_mounts.h"

#include "platform/posix/start_report.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>
#include <vector>

namespace platform {

namespace {

const QString kDaemon = QStringLiteral("org.gtk.vfs.Daemon");
const QString kTrackerPath = QStringLiteral("/org/gtk/vfs/mounttracker");
const QString kTracker = QStringLiteral("org.gtk.vfs.MountTracker");
const QString kMount = QStringLiteral("org.gtk.vfs.Mount");

struct GvfsMount {
    QString owner;  // the backend's bus name, unique to this mount's life
    QDBusObjectPath path;
    QMap<QString, QByteArray> spec;  // type, server, domain, user, share, ...

    std::string identity() const { return (owner + path.path()).toStdString(); }
};

// A mount spec is (prefix, {key: bytes}); the bytes end in a zero that is not part of the text.
QMap<QString, QByteArray> ReadSpec(const QDBusArgument& arg) {
    QMap<QString, QByteArray> spec;
    QByteArray prefix;
    arg.beginStructure();
    arg >> prefix;
    arg.beginMap();
    while (!arg.atEnd()) {
        QString key;
        QDBusVariant value;
        arg.beginMapEntry();
        arg >> key >> value;
        arg.endMapEntry();
        QByteArray bytes = value.variant().toByteArray();
        if (bytes.endsWith('\0')) bytes.chop(1);
        spec.insert(key, bytes);
    }
    arg.endMap();
    arg.endStructure();
    return spec;
}

// The call's reply, or ETIMEDOUT when none came by the deadline (or it had passed), EIO for an
// error reply.
Result<QDBusMessage> Call(const QDBusConnection& bus, const QDBusMessage& call, Deadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Error{ETIMEDOUT};
    const QDBusMessage reply = bus.call(call, QDBus::Block, int(std::min<long long>(left.count(), 1 << 30)));
    if (reply.type() == QDBusMessage::ReplyMessage) return reply;
    if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
        reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.Timeout"))
        return Error{ETIMEDOUT};
    return Error{EIO};
}

// Every mount the tracker knows: a(sossssssbay(aya{sv})ay).
Status ListMounts(const QDBusConnection& bus, Deadline deadline, std::vector<GvfsMount>* mounts) {
    QDBusMessage call = QDBusMessage::createMethodCall(kDaemon, kTrackerPath, kTracker,
                                                       QStringLiteral("ListMounts2"));
    call << false;  // hidden mounts too
    const Result<QDBusMessage> answered = Call(bus, call, deadline);
    if (!answered) return Error{answered.error()};
    const QDBusMessage& reply = answered.value();
    if (reply.arguments().isEmpty()) return Error{EIO};
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        GvfsMount mount;
        QString displayName, stableName, contentTypes, icon, symbolicIcon, encoding;
        bool userVisible = false;
        QByteArray fusePath, defaultLocation;
        arg.beginStructure();
        arg >> mount.owner >> mount.path >> displayName >> stableName >> contentTypes >> icon >>
            symbolicIcon >> encoding >> userVisible >> fusePath;
        mount.spec = ReadSpec(arg);
        arg >> defaultLocation;
        arg.endStructure();
        mounts->push_back(std::move(mount));
    }
    arg.endArray();
    return {};
}

bool SameHost(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;  // host names fold ASCII case
}

bool IsLoginsMount(const GvfsMount& mount, const QByteArray& host, const QByteArray& user) {
    return mount.spec.value(QStringLiteral("type")) == "smb-server" &&
           SameHost(mount.spec.value(QStringLiteral("server")), host) &&
           SameHost(mount.spec.value(QStringLiteral("domain")), host) &&
           mount.spec.value(QStringLiteral("user")) == user;
}

// Any user's: the file manager opens a share at the host's location with no user in it.
bool IsShareMountOf(const GvfsMount& mount, const QByteArray& host) {
    return mount.spec.value(QStringLiteral("type")) == "smb-share" &&
           SameHost(mount.spec.value(QStringLiteral("server")), host);
}

Status Unmount(const QDBusConnection& bus, const GvfsMount& mount, Deadline deadline) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(mount.owner, mount.path.path(), kMount, QStringLiteral("Unmount"));
    // No mount operation to ask the user through: an empty source.
    call << QString() << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/gtk/gvfs/mountop/0")))
         << 0u;
    const Result<QDBusMessage> reply = Call(bus, call, deadline);
    if (!reply) return Error{reply.error() == EIO ? EBUSY : reply.error()};
    return {};
}

// gio mounts through the same session bus: without it, or without GVfs on it, nothing can be
// mounted. Asking the tracker would start GVfs, so it is not asked then.
bool GvfsRuns(const QDBusConnection& bus) {
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kDaemon);
}

// GVfs answers at once when it is well: these bound a caller that gave no deadline.
constexpr std::chrono::seconds kCleanUpLimit{5};
constexpr std::chrono::seconds kListLimit{2};

Deadline DeadlineOf(std::optional<Deadline> deadline, std::chrono::seconds limit) {
    return deadline.value_or(std::chrono::steady_clock::now() + limit);
}

// Unmounts the login's mount (the host standing as its own domain) and the chosen share
// mounts. Succeeds when none is left or there was none, also when the session bus or GVfs is
// missing (then nothing can have been mounted). Fails with ETIMEDOUT when GVfs did not answer
// by the deadline, EIO when it answered with an error, EBUSY when a mount stayed.
Status RemoveSmbMounts(const std::string& host, const std::string& user,
                       const SmbShareChoice& removesShare, Deadline deadline) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!GvfsRuns(bus)) return {};
    std::vector<GvfsMount> mounts;
    if (const Status listed = ListMounts(bus, deadline, &mounts); !listed) return listed;
    const QByteArray hostBytes = QByteArray::fromStdString(host);
    const QByteArray userBytes = QByteArray::fromStdString(user);
    const auto chosen = [&](const GvfsMount& mount) {
        return IsShareMountOf(mount, hostBytes) && removesShare && removesShare(mount.identity());
    };
    // The shares first: the login's own mount is the last one the user would miss.
    std::stable_partition(mounts.begin(), mounts.end(), [](const GvfsMount& mount) {
        return mount.spec.value(QStringLiteral("type")) == "smb-share";
    });
    Status result;
    for (const GvfsMount& mount : mounts) {
        if (!chosen(mount) && !IsLoginsMount(mount, hostBytes, userBytes)) continue;
        const Status unmounted = Unmount(bus, mount, deadline);
        if (!unmounted && (result.ok() || unmounted.error() == ETIMEDOUT)) result = unmounted;
    }
    return result;
}

}  // namespace

Result<std::vector<std::string>> ListSmbShareMounts(const std::string& host,
                                                    std::optional<Deadline> deadline) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    std::vector<GvfsMount> mounts;
    if (GvfsRuns(bus)) {
        const Status listed = ListMounts(bus, DeadlineOf(deadline, kListLimit), &mounts);
        if (!listed) return Error{listed.error()};
    }
    const QByteArray hostBytes = QByteArray::fromStdString(host);
    std::vector<std::string> shares;
    for (const GvfsMount& mount : mounts)
        if (IsShareMountOf(mount, hostBytes)) shares.push_back(mount.identity());
    return shares;
}

StartReport RemoveSmbConnection(const std::string& host, const std::string& user,
                                const SmbShareChoice& removesShare,
                                std::optional<Deadline> deadline) {
    const Status removed =
        RemoveSmbMounts(host, user, removesShare, DeadlineOf(deadline, kCleanUpLimit));
    if (removed) return {};
    StartReport report = FailedStart({removed.error(), {}, {}}, {});
    if (removed.error() == ETIMEDOUT) report.reason = "GVfs did not answer in time";
    if (removed.error() == EBUSY) report.reason = "GVfs did not unmount it";
    if (removed.error() == EIO) report.reason = "GVfs's mount tracker failed";
    return report;
}

}  // namespace platform
