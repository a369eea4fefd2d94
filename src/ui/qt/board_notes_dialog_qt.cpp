#include "ui/qt/board_notes_dialog_qt.h"

#include "platform/program_end.h"
#include "ui/qt/modeless_dialog_qt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui::qt {

namespace {

QLineEdit* Field(const std::string& text, std::size_t longest, const char* name, QWidget* parent) {
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setMaxLength(static_cast<int>(longest));  // UTF-16 units; the presenter cuts bytes
    field->setCursorPosition(0);
    field->setAccessibleName(QString::fromLatin1(name));
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

class BoardNotesWindow final : public QDialog {
public:
    BoardNotesWindow(const BoardNotesEdit& edit, BoardNotesViewEvents& events) : events_(events) {
        setWindowTitle(QStringLiteral("Tarnlight - Notes"));
        auto* layout = new QVBoxLayout(this);
        auto* board = new QLabel(QString::fromStdString(edit.board), this);
        board->setTextFormat(Qt::PlainText);
        note_ = Field(edit.notes.note, discovery::kMaxNoteLength, "Note", this);
        tags_ = Field(edit.notes.tags, discovery::kMaxTagsLength, "Tags", this);
        login_ = Field(edit.notes.login, discovery::kMaxLoginLength, "Login", this);
        login_->setPlaceholderText(QStringLiteral("The default target username"));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&Note:"), note_);
        form->addRow(QStringLiteral("&Tags (comma-separated):"), tags_);
        form->addRow(QStringLiteral("&Login:"), login_);
        problem_ = new QLabel(this);
        problem_->setWordWrap(true);
        problem_->setTextFormat(Qt::PlainText);
        problem_->setAccessibleName(QStringLiteral("Login problem"));
        auto* kept = new QLabel(QString::fromStdString(edit.kept), this);
        kept->setTextFormat(Qt::PlainText);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        ok_ = buttons->button(QDialogButtonBox::Ok);
        ok_->setText(QStringLiteral("OK"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
        layout->addWidget(board);
        layout->addLayout(form);
        layout->addWidget(problem_);
        layout->addWidget(kept);
        layout->addWidget(buttons);
        setMinimumWidth(fontMetrics().averageCharWidth() * 60);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(this, &QDialog::finished, this, [this](int result) { ended(result == QDialog::Accepted); });
        connect(login_, &QLineEdit::textChanged, this, &BoardNotesWindow::check);
        check();
    }

    void run() { RunModeless(*this, note_); }

private:
    // A login the clients would refuse cannot be confirmed; the reason stands under the fields.
    void check() {
        const std::string problem = events_.LoginProblem(login_->text().toStdString());
        problem_->setText(QString::fromStdString(problem));
        problem_->setVisible(!problem.empty());
        ok_->setEnabled(problem.empty());
    }

    void ended(bool confirmed) {
        if (ended_) return;
        ended_ = true;
        ReturnFocusToMainWindow();
        if (confirmed && ok_->isEnabled())
            events_.NotesConfirmed({note_->text().toStdString(), tags_->text().toStdString(),
                                    login_->text().toStdString()});
    }

    BoardNotesViewEvents& events_;
    QLineEdit* note_ = nullptr;
    QLineEdit* tags_ = nullptr;
    QLineEdit* login_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* problem_ = nullptr;
    bool ended_ = false;
};

}  // namespace

void BoardNotesDialogQt::Run(const BoardNotesEdit& edit, BoardNotesViewEvents& events) {
    if (platform::IsEnding()) return;
    BoardNotesWindow window(edit, events);
    window.run();
}

}  // namespace ui::qt
