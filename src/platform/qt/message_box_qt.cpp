#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/qt/qt_control.h"

#include <QMessageBox>
#include <QString>

namespace platform {

void MessageBox(const std::string& text, MessageIcon icon) {
    Dialog* main = MainWindow();
    QWidget* owner = main ? qt::DialogWidget(*main) : nullptr;
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromLocal8Bit(ApplicationTitle()), QString::fromLocal8Bit(text),
                    QMessageBox::Ok, owner);
    box.exec();
    // Without a window manager the focus falls to the root window when the box closes;
    // take it back or the keyboard stops reaching the program.
    if (owner && owner->isVisible()) owner->activateWindow();
}

}  // namespace platform
