// The own-actions dialog in Qt Widgets: the file's text in a monospace editor, OK gives the
// edited text back, Cancel, Escape and the program's end give nothing; the keyboard reaches
// every control.

#include "ui/qt/user_actions_dialog_qt.h"

#include "platform/program_end.h"
#include "support/qt_widget_checks.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The trailing newline matters: Ctrl+End lands on an empty last line, so text typed there forms a
// third line and the expected result is plain concatenation.
const std::string kFile = "# label | program | arguments\nWeb page | xdg-open | http://{ip}/\n";

// Call it before Edit, which does not return until the dialog closes: the zero timer fires from
// the dialog's own event loop and answers from inside. The timer keeps its own copy of the
// callback.
void Answer(std::function<void(QDialog*, QPlainTextEdit*)> answer) {
    QTimer::singleShot(0, [answer] {
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }, 5000));
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Qt reports no focus widget until a window is active, so the focus checks and keys sent
        // there depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        answer(dialog, dialog->findChild<QPlainTextEdit*>());
    });
}

// The text must match exactly, a mnemonic's ampersand included; null when no button has it.
QPushButton* ButtonOf(QDialog* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

TEST(UserActionsDialog, OkGivesTheEditedText) {
    ui::qt::UserActionsDialogQt view;
    Answer([](QDialog* dialog, QPlainTextEdit* editor) {
        EXPECT_EQ(dialog->windowTitle(), "Tarnlight - Own actions");
        ASSERT_NE(editor, nullptr);
        // What the editor asks for, not what the machine's font matcher answers with.
        EXPECT_EQ(editor->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
        EXPECT_EQ(editor->toPlainText().toStdString(), kFile);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(AccessibleName(editor), "Actions");
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, "Console | picocom | /dev/ttyUSB0");
        // Tab leaves the editor: the keyboard reaches OK.
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ButtonOf(dialog, "OK"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    EXPECT_EQ(view.Edit(kFile, {}), kFile + "Console | picocom | /dev/ttyUSB0");
}

// Skipped entries are named above the editor; without any there is no such line.
TEST(UserActionsDialog, ShowsTheProblemsAboveTheEditor) {
    ui::qt::UserActionsDialogQt view;
    for (const std::string problems : {"These entries are skipped:\nLine 2: no program", ""}) {
        SCOPED_TRACE(problems);
        QString shown;
        bool above = false;
        Answer([&](QDialog* dialog, QPlainTextEdit* editor) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (AccessibleName(label) != "Problems" || !label->isVisible()) continue;
                shown = label->text();
                above = label->geometry().bottom() < editor->geometry().top();
            }
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        EXPECT_EQ(view.Edit(kFile, problems), std::nullopt);
        EXPECT_EQ(shown.toStdString(), problems);
        EXPECT_EQ(above, !problems.empty());
    }
}

TEST(UserActionsDialog, CancelEscapeOrTheEndGiveNothing) {
    ui::qt::UserActionsDialogQt view;
    const struct {
        const char* name;
        std::function<void(QDialog*, QPlainTextEdit*)> answer;
    } cases[] = {
        {"cancel", [](QDialog* dialog, QPlainTextEdit* editor) {
             QTest::keyClicks(editor, "dropped");
             QTest::mouseClick(ButtonOf(dialog, "Cancel"), Qt::LeftButton);
         }},
        {"escape", [](QDialog*, QPlainTextEdit* editor) {
             QTest::keyClicks(editor, "dropped");
             QTest::keyClick(editor, Qt::Key_Escape);
         }},
        {"programs_end", [](QDialog*, QPlainTextEdit*) { platform::EndEverythingOpen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.answer);
        EXPECT_EQ(view.Edit(kFile, {}), std::nullopt);
        platform::ResetEndingForTesting();
    }
}

}  // namespace
