// Message boxes: the caption and the icon.
#include "platform/application.h"
#include "platform/message_box.h"
#include "support/message_box_catcher.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

TEST(MessageBox, CaptionIsTheApplicationTitleAndOnlyWarningsHaveAnIcon) {
    EXPECT_EQ(ApplicationTitle(), "tst_message_box");
    MessageBoxCatcher catcher;
    ShowMessage("Host 100% <b>down</b>");
    ShowMessageBox("Tarnlight 1.4", MessageIcon::None);
    ASSERT_EQ(catcher.messages().size(), 2u);
    EXPECT_EQ(catcher.messages()[0].text, "Host 100% <b>down</b>");
    EXPECT_EQ(catcher.messages()[0].caption, "tst_message_box");
    EXPECT_EQ(catcher.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(catcher.messages()[1].icon, MessageIcon::None);
    EXPECT_FALSE(catcher.messages()[0].ownedByWindow);  // no main window yet
}

}  // namespace
