#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

void PostToUiThread(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;  // no event loop to run it: the program is ending
    // Queued on the application object, which lives on the UI thread, so the work runs there
    // whichever thread posts it.
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

}  // namespace platform
