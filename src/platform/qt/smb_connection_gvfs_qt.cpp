// Removing an SMB login's mount through GVfs's D-Bus interface: the mount tracker lists every
// mount (hidden ones too), and the mount's own backend unmounts it. Only the mounts of this
// very login (server, domain and user) are touched.

#include "platform/qt/smb_connection_gvfs_qt.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QString>

#include <cerrno>
#include <vector>

namespace platform {

namespace {

const QString kDaemon = QStringLiteral("org.gtk.vfs.Daemon");
const QString kTrackerPath = QStringLiteral("/org/gtk/vfs/mounttracker");
const QString kTracker = QStringLiteral("org.gtk.vfs.MountTracker");
const QString kMount = QStringLiteral("org.gtk.vfs.Mount");
constexpr int kTimeoutMs = 25000;

struct GvfsMount {
    QString owner;  // the backend's bus name
    QDBusObjectPath path;
    QMap<QString, QByteArray> spec;  // type, server, domain, user, ...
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

// Every mount the tracker knows: a(sossssssbay(aya{sv})ay). False when it did not answer.
bool ListMounts(const QDBusConnection& bus, std::vector<GvfsMount>* mounts) {
    QDBusMessage call = QDBusMessage::createMethodCall(kDaemon, kTrackerPath, kTracker,
                                                       QStringLiteral("ListMounts2"));
    call << false;  // hidden mounts too
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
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
    return true;
}

bool IsLoginsMount(const GvfsMount& mount, const QByteArray& host, const QByteArray& user) {
    const auto same = [](const QByteArray& a, const QByteArray& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;  // host names fold ASCII case
    };
    return mount.spec.value(QStringLiteral("type")) == "smb-server" &&
           same(mount.spec.value(QStringLiteral("server")), host) &&
           same(mount.spec.value(QStringLiteral("domain")), host) &&
           mount.spec.value(QStringLiteral("user")) == user;
}

bool Unmount(const QDBusConnection& bus, const GvfsMount& mount) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(mount.owner, mount.path.path(), kMount, QStringLiteral("Unmount"));
    // No mount operation to ask the user through: an empty source.
    call << QString() << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/gtk/gvfs/mountop/0")))
         << 0u;
    return bus.call(call, QDBus::Block, kTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace

Status RemoveSmbMounts(const std::string& host, const std::string& user) {
    // gio mounts through the same session bus: without it, or without GVfs on it, nothing of
    // the login can be mounted. Asking the tracker would start GVfs, so it is not asked then.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kDaemon))
        return {};
    std::vector<GvfsMount> mounts;
    if (!ListMounts(bus, &mounts)) return Error{EIO};
    const QByteArray hostBytes = QByteArray::fromStdString(host);
    const QByteArray userBytes = QByteArray::fromStdString(user);
    bool stayed = false;
    for (const GvfsMount& mount : mounts)
        if (IsLoginsMount(mount, hostBytes, userBytes) && !Unmount(bus, mount)) stayed = true;
    if (stayed) return Error{EBUSY};
    return {};
}

}  // namespace platform
