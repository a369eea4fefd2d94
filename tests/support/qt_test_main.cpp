// GoogleTest inside a QApplication, on the offscreen platform unless the caller chose one.
#include "platform/program_end.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Every test starts in a program that is not ending, whatever the test before it left.
class FreshProgram final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { platform::ResetEndingForTesting(); }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProgram);
    return RUN_ALL_TESTS();
}
