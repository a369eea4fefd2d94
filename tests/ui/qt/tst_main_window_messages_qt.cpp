// What the presenter tells and asks through the Qt view: boxes owned by the window, a warning's
// icon and a notice without one, a question's Yes and No (No when closed), Ctrl+C in a box,
// and the clipboard.

#include "main_window_fixture.h"
#include "support/message_box_catcher.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QMessageBox* OpenBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

TEST_F(MainWindowTest, MessagesAndQuestionsAreBoxesOwnedByTheWindow) {
    MessageBoxCatcher boxes;
    window.ShowMessage("No board is silent.", ui::MessageKind::Notice);
    window.ShowMessage("The list could not be saved", ui::MessageKind::Warning);
    const ui::Answer closed = window.AskYesNo("Trust dev1?");  // the catcher's answer: No
    boxes.setAnswer(platform::Answer::Yes);
    const ui::Answer agreed = window.AskYesNo("Trust dev1?");

    ASSERT_EQ(boxes.messages().size(), 4u);
    EXPECT_EQ(boxes.messages()[0].icon, platform::MessageIcon::None);
    EXPECT_EQ(boxes.messages()[1].icon, platform::MessageIcon::Warning);
    EXPECT_FALSE(boxes.messages()[1].question);
    EXPECT_TRUE(boxes.messages()[2].question);
    EXPECT_EQ(boxes.messages()[2].icon, platform::MessageIcon::Warning);
    for (const CaughtMessage& box : boxes.messages()) EXPECT_TRUE(box.ownedByWindow) << box.text;
    EXPECT_EQ(closed, ui::Answer::No);
    EXPECT_EQ(agreed, ui::Answer::Yes);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Escape closes a question as No; Ctrl+C in it copies its text, so that a fingerprint can be
// compared elsewhere.
TEST_F(MainWindowTest, EscapeAnswersNoAndCtrlCCopiesTheBoxText) {
    QGuiApplication::clipboard()->clear();
    QTimer::singleShot(50, &window, [] {
        QMessageBox* box = OpenBox();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(window.AskYesNo("Trust aa:bb:cc?"), ui::Answer::No);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Trust aa:bb:cc?");
}

TEST_F(MainWindowTest, CopiedTextIsOnTheClipboard) {
    for (const std::string text : {"ssh Qel@127.0.0.6", "", "02:00:00:00:A1:01"}) {
        window.CopyToClipboard(text);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
    }
}

}  // namespace
