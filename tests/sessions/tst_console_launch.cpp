#include "sessions/console_launch.h"

#include "session_test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

sessions::LaunchResult LaunchTelnet() {
    return sessions::LaunchClientProgram(sessions::ClientKind::Telnet, "127.0.0.1", "");
}

struct ComposeCase {
    const char* name;
    std::string value;     // the %s value
    // At most 254 characters. A value of 253 makes 254 with the leading x and fits; 254 a's and a
    // b make 256, so the last a and the b are lost.
    std::string expected;  // the composed text
};

// The format "x%s": one fixed character, then the value, so lengths land on the boundary.
const ComposeCase kComposeCases[] = {
    {"short", "yz", "xyz"},
    {"exactly_254", std::string(253, 'a'), "x" + std::string(253, 'a')},
    {"255_cut_to_254", std::string(254, 'a') + "b", "x" + std::string(253, 'a')},
    {"far_too_long", std::string(1000, 'c'), "x" + std::string(253, 'c')},
    // A value is never read as format text.
    {"percent_in_value", "%d%s%n", "x%d%s%n"},
};

class ComposeTest : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTest, MessageIsBounded) {
    const ComposeCase& c = GetParam();
    EXPECT_EQ(sessions::ComposeMessage("x%s", c.value.c_str()), c.expected);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lengths, ComposeTest, testing::ValuesIn(kComposeCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Compose, FormatWithoutPercentIsUnchanged) {
    EXPECT_EQ(sessions::ComposeMessage("FTP-Connection failed!"), "FTP-Connection failed!");
}

TEST(Compose, SignedDecimalAndSpaceFlag) {
    EXPECT_EQ(sessions::ComposeMessage("%d.%d Error: %d", 0, 255, -1), "0.255 Error: -1");
    // The space flag puts a blank where a plus sign would stand, and the format has one of its
    // own, hence two before the 5.
    EXPECT_EQ(sessions::ComposeMessage("Error: % d", 5), "Error:  5");
}

class LaunchTest : public SessionTest {};

TEST_F(LaunchTest, StartedProgramGetsItsArgumentsInAConsole) {
    const sessions::LaunchResult result = LaunchTelnet();
    EXPECT_TRUE(result.started());
    const auto records = stubs_.waitFor(2);
    EXPECT_EQ(only(records, "telnet"), (std::vector<Invocation>{{"telnet", {"127.0.0.1"}}}));
    EXPECT_EQ(only(records, "x-terminal-emulator").size(), 1u);
}

TEST_F(LaunchTest, ProfilePlacesTheConsoleTitledWithTheCommand) {
    stubs_.link("x-terminal-emulator", stubs_.pathOf("xterm"));  // takes a geometry
    const sessions::LaunchResult result = LaunchTelnet();
    ASSERT_TRUE(result.started());
    EXPECT_EQ(result.command, "telnet 127.0.0.1");
    // The record carries the name the program was called by, so the linked xterm stub is still
    // found under x-terminal-emulator.
    const auto terminal = only(stubs_.waitFor(2), "x-terminal-emulator");
    ASSERT_EQ(terminal.size(), 1u);
    // Only the first five arguments and the last are pinned; how the command stands after -e is
    // left open.
    const std::vector<std::string> head(terminal[0].args.begin(), terminal[0].args.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::string>{"-T", "telnet 127.0.0.1", "-geometry", "+500+100", "-e"}));
    EXPECT_EQ(terminal[0].args.back(), "127.0.0.1");
}

// Only messages are bounded: what is started is never cut.
TEST_F(LaunchTest, LongValueIsStartedWhole) {
    const std::string host(300, 'h');
    ASSERT_TRUE(sessions::LaunchClientProgram(sessions::ClientKind::Telnet, host, "").started());
    const auto telnet = only(stubs_.waitFor(2), "telnet");
    ASSERT_EQ(telnet.size(), 1u);
    EXPECT_EQ(telnet[0].args, std::vector<std::string>{host});
}

struct FailedStartCase {
    const char* name;
    void (*breakStub)(StubPrograms&);
    // The system's error number: 2 for a program that is not there, 13 for one that may not be
    // run.
    int expectedCode;
    const char* expectedReason;
};

const FailedStartCase kFailedStarts[] = {
    {"missing", [](StubPrograms& s) { s.remove("telnet"); }, 2,
     "no such program: install the telnet package"},
    {"not_executable", [](StubPrograms& s) { s.makeNotExecutable("telnet"); }, 13,
     "telnet may not be run: permission denied"},
    {"no_terminal", [](StubPrograms& s) { s.remove("x-terminal-emulator"); s.remove("xterm"); }, 2,
     "no such program: install the xterm package"},
};

class FailedStartTest : public SessionTest, public testing::WithParamInterface<FailedStartCase> {};

// Even when only telnet is at fault the terminal must not start, so the client has to be checked
// before a console opens for it.
TEST_P(FailedStartTest, ReportsTheCodeAndStartsNoConsole) {
    GetParam().breakStub(stubs_);
    const sessions::LaunchResult result = LaunchTelnet();
    EXPECT_FALSE(result.started());
    EXPECT_EQ(result.error(), GetParam().expectedCode);
    // The command is filled in for a failed start too, so that a message can show what was tried.
    EXPECT_EQ(result.command, "telnet 127.0.0.1");
    EXPECT_EQ(result.reason, GetParam().expectedReason);
    EXPECT_TRUE(settledRecords().empty());
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedStartTest, testing::ValuesIn(kFailedStarts),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
