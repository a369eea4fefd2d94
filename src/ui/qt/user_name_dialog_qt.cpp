#include "ui/qt/user_name_dialog_qt.h"

#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/qt/box_owner_qt.h"
#include "ui/qt/layout_window_qt.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>

namespace ui::qt {

namespace {

void ReturnFocusToMainWindow() {
    // Under X without a window manager the focus would otherwise fall to the root window.
    QWidget* main = platform::qt::BoxOwner();
    if (main && main->isVisible()) main->activateWindow();
}

class UserNameWindow final : public LayoutWindow {
public:
    UserNameWindow(const std::string& name, UserNameViewEvents& events)
        : LayoutWindow(UserNameDialogLayout()), events_(events),
          field_(dynamic_cast<QLineEdit*>(control(ControlPart::UserName))) {
        field_->setText(QString::fromLocal8Bit(name));
        field_->setCursorPosition(0);
        connect(dynamic_cast<QPushButton*>(control(ControlPart::Ok)), &QPushButton::clicked, this,
                [this] { confirm(); });
        connect(dynamic_cast<QPushButton*>(control(ControlPart::Cancel)), &QPushButton::clicked, this,
                [this] { end(); });
    }

    void run() {
        show();
        focusInitialControl();  // OK, the first tab stop
        activateWindow();
        QEventLoop loop;
        loop_ = &loop;
        // The program's end closes the dialog without a word: what was typed is dropped, as
        // after Cancel.
        const platform::OpenLoop open([this] { end(); });
        if (!ended_) loop.exec();
        loop_ = nullptr;
    }

    // Gone from the screen now, even while a dialog opened from this one keeps the loop
    // from returning.
    void end() {
        if (ended_) return;
        ended_ = true;
        hide();
        ReturnFocusToMainWindow();
        if (loop_) loop_->exit();
    }

protected:
    void enterPressed() override { confirm(); }
    void escapePressed() override { end(); }
    void closeAsked() override { end(); }

private:
    // The name is reported once the dialog has gone, so that whatever the report shows (a
    // message box) stands alone.
    void confirm() {
        if (ended_) return;
        const std::string name = field_->text().toLocal8Bit().toStdString();
        end();
        events_.NameConfirmed(name);
    }

    UserNameViewEvents& events_;
    QLineEdit* field_;
    QEventLoop* loop_ = nullptr;
    bool ended_ = false;
};

}  // namespace

void UserNameDialogQt::Run(const std::string& name, UserNameViewEvents& events) {
    if (platform::IsEnding()) return;
    UserNameWindow window(name, events);
    window.run();
    ReturnFocusToMainWindow();
}

}  // namespace ui::qt
