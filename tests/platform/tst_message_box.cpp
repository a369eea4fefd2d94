// Message boxes: the caption and the icon, and the answer a question gives.
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "support/message_box_catcher.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Opens boxes with ShowMessage, ShowMessageBox and AskQuestion and compares what MessageBoxCatcher
// recorded of each. The catcher has to exist before a box opens, and setAnswer has to come before
// the question it answers, because AskQuestion returns that answer directly.
TEST(MessageBox, CaptionIsTheApplicationTitleAndOnlyWarningsHaveAnIcon) {
    EXPECT_EQ(ApplicationTitle(), "tst_message_box");
    MessageBoxCatcher catcher;
    ShowMessage("Host 100% <b>down</b>");
    ShowMessageBox("Tarnlight 1.4", MessageIcon::None);
    ASSERT_EQ(catcher.messages().size(), 2u);
    // The percent sign and the tags must come back character for character, so the text is not
    // used up as a format on the way.
    EXPECT_EQ(catcher.messages()[0].text, "Host 100% <b>down</b>");
    EXPECT_EQ(catcher.messages()[0].caption, "tst_message_box");
    EXPECT_EQ(catcher.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(catcher.messages()[1].icon, MessageIcon::None);
    EXPECT_FALSE(catcher.messages()[0].ownedByWindow);  // no main window yet
}

TEST(MessageBox, QuestionGivesTheButtonPressedWithTheSameCaption) {
    MessageBoxCatcher catcher;
    // Both answers are tried, so a fixed return value could not pass.
    catcher.setAnswer(Answer::Yes);
    EXPECT_EQ(AskQuestion("Trust dev1?"), Answer::Yes);
    catcher.setAnswer(Answer::No);
    EXPECT_EQ(AskQuestion("Trust dev1?"), Answer::No);
    ASSERT_EQ(catcher.messages().size(), 2u);
    for (const CaughtMessage& box : catcher.messages()) {
        EXPECT_TRUE(box.question);
        EXPECT_EQ(box.text, "Trust dev1?");
        EXPECT_EQ(box.caption, "tst_message_box");
        EXPECT_EQ(box.icon, MessageIcon::Warning);
    }
}

// Once the program is ending the window is gone: a message goes to standard error, a line with
// the caption, a question answers No, and no box opens.
TEST(MessageBox, AtTheEndMessagesGoToStandardErrorAndQuestionsAnswerNo) {
    MessageBoxCatcher catcher;
    catcher.setAnswer(Answer::Yes);
    EndEverythingOpen();
    testing::internal::CaptureStderr();
    ShowMessage("RegistryKey could not be deleted! dev1");
    const Answer answer = AskQuestion("Trust dev1?");
    const std::string written = testing::internal::GetCapturedStderr();
    ResetEndingForTesting();
    EXPECT_EQ(answer, Answer::No);
    EXPECT_TRUE(catcher.messages().empty());
    EXPECT_NE(written.find("tst_message_box: RegistryKey could not be deleted! dev1\n"), std::string::npos)
        << written;
}

}  // namespace
