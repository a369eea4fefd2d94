#include "ui/qt/user_name_dialog_qt.h"

#include "platform/program_end.h"
#include "ui/qt/modeless_dialog_qt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui::qt {

namespace {

// What the stored name has always been limited to.
constexpr int kLongestName = 99;

QLineEdit* NameField(const std::string& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(kLongestName);  // counted in UTF-16 units
    // The limit may cut a character in two; it is then left out whole.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        if (text.size() == field->maxLength() && text.back().isHighSurrogate()) field->setText(text.chopped(1));
    });
    field->setText(QString::fromLocal8Bit(name));
    field->setCursorPosition(0);
    field->setAccessibleName(QStringLiteral("Default Target Username"));
    return field;
}

// Owned by no window and modal to none: the main window goes on taking input.
class UserNameWindow final : public QDialog {
public:
    UserNameWindow(const std::string& name, UserNameViewEvents& events) : events_(events) {
        setWindowTitle(QStringLiteral("Tarnlight - SSH User"));
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("Default Target Username"), this);
        field_ = NameField(name, this);
        label->setBuddy(field_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        ok_ = buttons->button(QDialogButtonBox::Ok);
        ok_->setText(QStringLiteral("OK"));
        QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
        cancel->setText(QStringLiteral("Cancel"));
        problem_ = new QLabel(this);
        problem_->setWordWrap(true);
        problem_->setTextFormat(Qt::PlainText);
        problem_->setAccessibleName(QStringLiteral("Username problem"));
        layout->addWidget(label);
        layout->addWidget(field_);
        layout->addWidget(problem_);
        layout->addWidget(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // The buttons first, as users of this dialog know it.
        setTabOrder(ok_, cancel);
        setTabOrder(cancel, field_);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(this, &QDialog::finished, this, [this](int result) { ended(result == QDialog::Accepted); });
        connect(field_, &QLineEdit::textChanged, this, &UserNameWindow::check);
        check();
    }

    void run() { RunModeless(*this, ok_->isEnabled() ? static_cast<QWidget*>(ok_) : field_); }

private:
    // A name the clients would refuse cannot be confirmed; the reason stands under the field.
    void check() {
        const std::string problem = events_.NameProblem(field_->text().toLocal8Bit().toStdString());
        problem_->setText(QString::fromLocal8Bit(problem));
        problem_->setVisible(!problem.empty());
        ok_->setEnabled(problem.empty());
    }

    // The name is reported once the dialog has gone, so that whatever the report shows (a
    // message box) stands alone.
    void ended(bool confirmed) {
        if (ended_) return;
        ended_ = true;
        ReturnFocusToMainWindow();
        if (confirmed && ok_->isEnabled()) events_.NameConfirmed(field_->text().toLocal8Bit().toStdString());
    }

    UserNameViewEvents& events_;
    QLineEdit* field_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* problem_ = nullptr;
    bool ended_ = false;
};

}  // namespace

void UserNameDialogQt::Run(const std::string& name, UserNameViewEvents& events) {
    if (platform::IsEnding()) return;
    UserNameWindow window(name, events);
    window.run();
}

}  // namespace ui::qt
