#include "platform/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}
}  // namespace

int RunApplication(Application& app, int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "%s: no display to open a window on (DISPLAY is not set). Start it from a "
                     "desktop session, or under Xvfb.\n",
                     argc > 0 ? argv[0] : "tarnlight");
        return 1;
    }
    // Sharp on high-density screens (Qt 6 scales by the screen's own factor).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication qtApp(argc, argv);
    // The program ends when Run returns. Hiding the last window (a message box
    // before the main window exists, the main window at its end) must not quit every
    // running event loop, nested ones included.
    QApplication::setQuitOnLastWindowClosed(false);
    app.Run();
    return 0;
}


std::string ApplicationTitle() {
    // The executable's own name, as the process was started from it.
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (!path.isEmpty()) return QFileInfo(path).completeBaseName().toLocal8Bit().toStdString();
    return "Tarnlight";
}

}  // namespace platform
