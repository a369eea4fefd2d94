#include "ui/qt/user_actions_dialog_qt.h"

#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/qt/box_owner_qt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui::qt {

namespace {
// Room for a usual entry's line and a screenful of them.
constexpr int kColumns = 80;
constexpr int kLines = 20;
}  // namespace

std::optional<std::string> UserActionsDialogQt::Edit(const std::string& text, const std::string& problems) {
    if (platform::IsEnding()) return std::nullopt;
    QDialog dialog(platform::qt::BoxOwner());
    dialog.setWindowTitle(QStringLiteral("Tarnlight - Own actions"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("&Actions:"), &dialog);
    auto* editor = new QPlainTextEdit(&dialog);
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setTabChangesFocus(true);
    editor->setPlainText(QString::fromLocal8Bit(text));
    editor->setAccessibleName(QStringLiteral("Actions"));
    label->setBuddy(editor);
    const QFontMetrics metrics(editor->font());
    editor->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * kColumns, metrics.lineSpacing() * kLines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (!problems.empty()) {
        auto* problemLabel = new QLabel(QString::fromLocal8Bit(problems), &dialog);
        problemLabel->setWordWrap(true);
        problemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        problemLabel->setAccessibleName(QStringLiteral("Problems"));
        layout->addWidget(problemLabel);
    }
    layout->addWidget(label);
    layout->addWidget(editor, 1);
    layout->addWidget(buttons);
    editor->setFocus();
    // The program's end closes it as Cancel does: what was typed is dropped.
    const platform::OpenLoop open([&dialog] { dialog.reject(); });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return editor->toPlainText().toLocal8Bit().toStdString();
}

}  // namespace ui::qt
