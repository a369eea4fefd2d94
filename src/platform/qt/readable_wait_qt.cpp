/*
 * Polls the descriptor directly when no application object exists, else runs a nested event loop
 * that the descriptor's notifier or the program's end quits.
 */
#include "platform/qt/readable_wait_qt.h"

#include "platform/open_loop.h"
#include "platform/program_end.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <poll.h>

#include <cerrno>

namespace platform {

bool WaitUntilReadable(int fd) {
    if (!QCoreApplication::instance()) {
        pollfd entry{fd, POLLIN, 0};
        // A signal can interrupt poll before anything is readable, so EINTR starts it again.
        while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {}
        return true;
    }
    if (IsEnding()) return false;
    QEventLoop loop;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    const OpenLoop open([&loop] { loop.quit(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Both ways out quit the same loop, so only givenUp tells them apart.
    return !open.givenUp();
}

}  // namespace platform
