// Message boxes of the Qt backend: the owner, and the focus coming back afterwards.
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/qt/qt_control.h"
#include "probe_templates.h"
#include "support/message_box_catcher.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class MessageBoxTest : public testing::Test {
protected:
    static void SetUpTestSuite() { probe::RegisterTemplates(); }
    void TearDown() override { SetMainDialog(nullptr); }
};

TEST_F(MessageBoxTest, MainWindowOwnsTheBoxAndGetsTheFocusBack) {
    Dialog main(probe::kDialog);
    ASSERT_TRUE(main.Create());
    QWidget* mainWidget = qt::DialogWidget(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWidget));
    SetMainDialog(&main);
    MessageBoxCatcher catcher;
    bool mainBlocked = false;
    catcher.setOnOpen([&](const CaughtMessage&) { mainBlocked = QApplication::activeModalWidget() != nullptr; });
    ShowMessage("Failed.");
    ASSERT_EQ(catcher.messages().size(), 1u);
    EXPECT_TRUE(catcher.messages()[0].ownedByWindow);
    EXPECT_TRUE(mainBlocked);
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainWidget));
}

}  // namespace
