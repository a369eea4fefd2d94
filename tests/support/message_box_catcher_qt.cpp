// The Qt backend's boxes are QMessageBoxes among the top-level widgets.

#include "support/message_box_catcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Looks through the top-level widgets every 5 ms. A modal box runs an event loop of its own that
// serves timers too, so Poll() still runs while the code that opened the box is blocked.
class MessageBoxCatcher::Watch {
public:
    explicit Watch(MessageBoxCatcher& catcher) {
        // The captured reference stays valid because the timer, and the connection with it, goes
        // away with the Watch that the catcher owns.
        QObject::connect(&timer_, &QTimer::timeout, [&catcher] { Poll(catcher); });
        timer_.start(5);
    }

private:
    static void Poll(MessageBoxCatcher& catcher) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            const platform::MessageIcon icon = box->icon() == QMessageBox::Warning
                                                   ? platform::MessageIcon::Warning
                                                   : platform::MessageIcon::None;
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            catcher.caught({box->text().toStdString(), box->windowTitle().toStdString(), icon,
                            box->parentWidget() != nullptr, yes != nullptr});
            if (yes) {
                // Read only after caught(), whose callback may have changed the answer.
                const bool agree = catcher.answer() == platform::Answer::Yes;
                box->button(agree ? QMessageBox::Yes : QMessageBox::No)->click();
            } else {
                box->accept();
            }
            // A box still visible at the next poll would be recorded a second time.
            box->hide();
        }
    }
    QTimer timer_;
};

MessageBoxCatcher::MessageBoxCatcher() : watch_(std::make_unique<Watch>(*this)) {}
MessageBoxCatcher::~MessageBoxCatcher() = default;
