// Message boxes of the Qt backend: the owner, and the focus coming back afterwards.
#include "platform/message_box.h"
#include "platform/qt/box_owner_qt.h"
#include "support/message_box_catcher.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Opens message boxes with and without an owner window and checks what MessageBoxCatcher records
// of them. The owner set with SetBoxOwner outlasts the test that set it, so TearDown resets it to
// null; otherwise a later box could be given a main window that went away with its test's stack
// frame.
class MessageBoxTest : public testing::Test {
protected:
    void TearDown() override { qt::SetBoxOwner(nullptr); }
};

TEST_F(MessageBoxTest, MainWindowOwnsTheBoxAndGetsTheFocusBack) {
    QWidget main;
    main.resize(200, 100);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    qt::SetBoxOwner(&main);
    MessageBoxCatcher catcher;
    bool mainBlocked = false;
    // Sampled while the box is open, since modality cannot be seen once ShowMessage has returned.
    catcher.setOnOpen([&](const CaughtMessage&) { mainBlocked = QApplication::activeModalWidget() != nullptr; });
    ShowMessage("Failed.");
    ASSERT_EQ(catcher.messages().size(), 1u);
    EXPECT_TRUE(catcher.messages()[0].ownedByWindow);
    EXPECT_TRUE(mainBlocked);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
}

TEST_F(MessageBoxTest, WithoutAnOwnerTheBoxStandsAlone) {
    MessageBoxCatcher catcher;
    ShowMessage("Failed.");
    ASSERT_EQ(catcher.messages().size(), 1u);
    EXPECT_FALSE(catcher.messages()[0].ownedByWindow);
}

}  // namespace
