#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/qt/qt_control.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <cstdio>

namespace platform {

void ShowMessageBox(const std::string& text, MessageIcon icon) {
    if (IsEnding()) {
        // The window is gone: a box now would stand alone and hold the end up.
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle().c_str(), text.c_str());
        return;
    }
    Dialog* main = MainDialog();
    QWidget* owner = main ? qt::DialogWidget(*main) : nullptr;
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromLocal8Bit(ApplicationTitle()), QString::fromLocal8Bit(text),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);  // host and user names are shown as they are
    const OpenLoop open([&box] { box.done(QMessageBox::Ok); });
    box.exec();
    if (open.givenUp()) return;  // nothing of the program is left to take the focus
    // Without a window manager the focus falls to the root window when the box closes; the
    // window that had it takes it back (the main window when none had it), or the keyboard
    // stops reaching the program.
    QWidget* back = previous && previous->isVisible() ? previous.data() : owner;
    if (back && back->isVisible()) back->activateWindow();
}

}  // namespace platform
