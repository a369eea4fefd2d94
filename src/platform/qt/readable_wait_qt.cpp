#include "platform/qt/readable_wait_qt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <poll.h>

#include <cerrno>

namespace platform {

void WaitUntilReadable(int fd) {
    if (!QCoreApplication::instance()) {
        pollfd entry{fd, POLLIN, 0};
        while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {}
        return;
    }
    QEventLoop loop;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace platform
