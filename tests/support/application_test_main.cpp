// GoogleTest run as the platform's application, so the suites find the window system set up
// as the program does it.
#include "platform/application.h"

#include <gtest/gtest.h>

namespace {

class TestRun final : public platform::Application {
public:
    void Run() override { result = RUN_ALL_TESTS(); }
    int result = 1;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TestRun run;
    const int started = platform::RunApplication(run, argc, argv);
    return started != 0 ? started : run.result;
}
