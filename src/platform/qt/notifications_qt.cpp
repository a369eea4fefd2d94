// Notifications through org.freedesktop.Notifications on the session bus. The call is sent
// without waiting for its answer: a service that hangs must not stop the window, so only a
// missing bus or a missing service is reported.

#include "platform/notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cerrno>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

// Running now, or one the bus starts on the first call.
bool ServiceReachable(QDBusConnection& bus) {
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon) return false;
    if (daemon->isServiceRegistered(kService)) return true;
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

}  // namespace

Status ShowDesktopNotification(const std::string& title, const std::string& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return Error(ENOTCONN);
    if (!ServiceReachable(bus)) return Error(ENOENT);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                                       kService, QStringLiteral("Notify"));
    // app name, replaces id, icon, summary, body, actions, hints, timeout (-1: the service's)
    call << QStringLiteral("Tarnlight") << 0u << QStringLiteral("tarnlight") << QString::fromLocal8Bit(title)
         << QString::fromLocal8Bit(body) << QStringList() << QVariantMap() << -1;
    call.setAutoStartService(true);
    if (!bus.send(call)) return Error(EIO);
    return {};
}

}  // namespace platform
