#include "ui/qt/modeless_dialog_qt.h"

#include "platform/open_loop.h"
#include "platform/qt/box_owner_qt.h"

#include <QDialog>
#include <QEventLoop>

namespace ui::qt {

void RunModeless(QDialog& dialog, QWidget* focus) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, &loop, [&] {
        finished = true;
        loop.exit();
    });
    dialog.show();
    focus->setFocus(Qt::ActiveWindowFocusReason);
    dialog.activateWindow();
    // The program's end closes the dialog without a word, as Cancel does.
    const platform::OpenLoop open([&dialog] { dialog.reject(); });
    if (!finished) loop.exec();
    ReturnFocusToMainWindow();
}

void ReturnFocusToMainWindow() {
    QWidget* main = platform::qt::BoxOwner();
    if (main && main->isVisible()) main->activateWindow();
}

}  // namespace ui::qt
