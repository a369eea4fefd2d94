#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/qt/qt_control.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>

namespace platform {

void ShowMessageBox(const std::string& text, MessageIcon icon) {
    Dialog* main = MainDialog();
    QWidget* owner = main ? qt::DialogWidget(*main) : nullptr;
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromLocal8Bit(ApplicationTitle()), QString::fromLocal8Bit(text),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);  // host and user names are shown as they are
    box.exec();
    // Without a window manager the focus falls to the root window when the box closes; the
    // window that had it takes it back (the main window when none had it), or the keyboard
    // stops reaching the program.
    QWidget* back = previous && previous->isVisible() ? previous.data() : owner;
    if (back && back->isVisible()) back->activateWindow();
}

}  // namespace platform
