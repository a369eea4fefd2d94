// Running the user's own actions toward a board: each placeholder's value, checked as the
// built-in actions check theirs, standing in its own word; and real starts of stand-in programs
// that record the words they got, in a terminal or not, with the failures the user is shown.

#include "sessions/user_action_run.h"

#include "sessions/settings_table.h"
#include "sessions/target_user.h"
#include "session_test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace {

using sessions::UserAction;
using Words = std::vector<std::string>;

struct Board {
    std::uint32_t address = 0xC0A80114;  // 192.168.1.20
    const char* host = "dev1";
    const char* info = "ARM64";
    const char* name = "Board one";
};

discovery::DeviceRecord Record(const Board& board) {
    discovery::DeviceRecord record = MakeRecord(board.host, board.address);
    std::strncpy(record.deviceInfo, board.info, sizeof record.deviceInfo - 1);
    std::strncpy(record.deviceName, board.name, sizeof record.deviceName - 1);
    // 02:1A:2B:3C:4D:5E, each word's low byte first.
    record.macAddress[0] = 0x1A02;
    record.macAddress[1] = 0x3C2B;
    record.macAddress[2] = 0x5E4D;
    return record;
}

UserAction Action(Words arguments) { return {"&Tool", "board-tool", std::move(arguments), false, "", 1}; }

struct ExpansionCase {
    const char* name;
    Words arguments;
    Board board;
    const char* user;
    Words expected;       // the program's arguments; empty when refused
    const char* refusal;  // what the refusal says, or null
};

const ExpansionCase kExpansions[] = {
    {"every_placeholder", {"{ip}", "{host}", "{mac}", "{user}", "{info}", "{name}"}, {}, "Qel",
     {"192.168.1.20", "dev1", "02:1A:2B:3C:4D:5E", "Qel", "ARM64", "Board one"}, nullptr},
    {"inside_words", {"http://{ip}:8080/", "{user}@{ip}", "--title=Board {name}"}, {}, "Qel",
     {"http://192.168.1.20:8080/", "Qel@192.168.1.20", "--title=Board Board one"}, nullptr},
    // A value with blanks or shell signs is still one word, and nothing reads its signs.
    {"blanks_and_signs_stay_in_the_word", {"{name}", "{user}"}, {.name = "Rack d; $(reboot) *"},
     "a b'c\"", {"Rack d; $(reboot) *", "a b'c\""}, nullptr},
    {"double_brace_is_a_brace", {"{{ip}", "{{{ip}}"}, {}, "", {"{ip}", "{192.168.1.20}"}, nullptr},
    // Only the values in use are checked.
    {"unused_bad_host_not_checked", {"{ip}"}, {.host = "not a host"}, "", {"192.168.1.20"}, nullptr},
    // Behind the action's own text, a '-' cannot start an option.
    {"dash_inside_a_word", {"x{info}"}, {.info = "-rf"}, "", {"x-rf"}, nullptr},
    {"no_address", {"{ip}"}, {.address = 0}, "", {}, "no address"},
    {"invalid_host_name", {"{host}"}, {.host = "dev_1"}, "", {}, "not a valid host name"},
    {"host_as_option", {"{host}"}, {.host = "-oProxyCommand=x"}, "", {}, "not a valid host name"},
    {"info_as_option", {"{info}"}, {.info = "-oProxyCommand=x"}, "", {}, "read it as an option"},
    {"user_as_option", {"{user}@{ip}"}, {}, "-oProxyCommand=x", {}, "read it as an option"},
    // An empty value before it leaves the '-' at the start all the same.
    {"option_behind_empty_value", {"{name}{info}"}, {.info = "-x", .name = ""}, "", {},
     "read it as an option"},
    {"escape_sequence_in_info", {"{info}"}, {.info = "ARM\x1b[2J"}, "", {}, "control or invisible"},
    // A right-to-left override would show the word otherwise than the program gets it.
    {"direction_override_in_name", {"{name}"}, {.name = "dev\u202E1"}, "", {}, "control or invisible"},
    {"newline_in_user", {"{user}"}, {}, "Qel\nroot", {}, "target user name"},
};

class Expansion : public testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, GivesOneWordPerArgumentOrRefuses) {
    const ExpansionCase& c = GetParam();
    const auto result = sessions::ExpandUserAction(Action(c.arguments), Record(c.board), c.user);
    if (c.refusal) {
        const auto* refusal = std::get_if<std::string>(&result);
        ASSERT_NE(refusal, nullptr);
        EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        return;
    }
    const auto* start = std::get_if<platform::ProgramStart>(&result);
    ASSERT_NE(start, nullptr) << std::get<std::string>(result);
    EXPECT_EQ(start->program, "board-tool");
    EXPECT_EQ(start->arguments, c.expected);
    EXPECT_FALSE(start->inTerminal);
}

INSTANTIATE_TEST_SUITE_P(Values, Expansion, testing::ValuesIn(kExpansions),
                         [](const auto& row) { return std::string(row.param.name); });

class UserActionRun : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        stubs_.add("board-tool");
    }
};

// The words reach the program exactly, through no shell; the user name is read only for an
// action that uses it.
TEST_F(UserActionRun, ProgramGetsItsWordsAndTheUserOnlyWhenAsked) {
    sessions::Outcome outcome =
        sessions::RunUserAction(Action({"http://{ip}/", "*", "$(touch x)", "", "{name}"}), Record({}));
    EXPECT_EQ(only(startedClients(1), "board-tool"),
              (std::vector<Invocation>{{"board-tool", {"http://192.168.1.20/", "*", "$(touch x)", "", "Board one"}}}));
    EXPECT_TRUE(storeUntouched());

    stubs_.clearLog();
    outcome.Add(sessions::RunUserAction(Action({"{user}@{ip}"}), Record({})));
    EXPECT_EQ(only(startedClients(1), "board-tool"),
              (std::vector<Invocation>{{"board-tool", {"Qel@192.168.1.20"}}}));
    EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), "Qel");
    EXPECT_TRUE(outcome.Quiet());
}

// In a terminal titled with the command, the program after the terminal's own words.
TEST_F(UserActionRun, TerminalRunsTheProgramTitledWithTheCommand) {
    UserAction action = Action({"--board", "{name}"});
    action.inTerminal = true;
    const sessions::Outcome outcome = sessions::RunUserAction(action, Record({}));
    const auto records = startedClients(2);
    const auto terminal = only(records, "x-terminal-emulator");
    ASSERT_EQ(terminal.size(), 1u);
    const Words& words = terminal[0].args;
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(Words(words.begin(), words.begin() + 2), (Words{"-T", "board-tool --board 'Board one'"}));
    EXPECT_EQ(Words(words.end() - 3, words.end()), (Words{stubs_.pathOf("board-tool"), "--board", "Board one"}));
    EXPECT_EQ(only(records, "board-tool"),
              (std::vector<Invocation>{{"board-tool", {"--board", "Board one"}}}));
    EXPECT_TRUE(outcome.Quiet());
}

// What would have run and why, in one message; nothing runs.
TEST_F(UserActionRun, FailuresSayWhatWouldHaveRunAndWhy) {
    const struct {
        const char* name;
        UserAction action;
        Board board;
        const char* message;
    } cases[] = {
        // A refused value is never shown: the command as written is.
        {"refused_value", Action({"--host", "{host}"}), {.host = "-oProxyCommand=x"},
         "The action \"Tool\" was not started: the board's host name is not a valid host name.\n\n"
         "It would have run: board-tool --host '{host}'"},
        {"missing_program", {"Open &it", "no-such-tool", {"{ip}"}, false, "", 1}, {},
         "The action \"Open it\" could not be started: no such program (error 2).\n\n"
         "It tried to run: no-such-tool 192.168.1.20"},
        {"missing_terminal", {"T", "board-tool", {}, true, "", 1}, {},
         "The action \"T\" could not be started: no such program: install the xterm package "
         "(error 2).\n\nIt tried to run: board-tool"},
    };
    stubs_.remove("x-terminal-emulator");
    stubs_.remove("xterm");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sessions::RunUserAction(c.action, Record(c.board)).failures,
                  std::vector<std::string>{c.message});
    }
    EXPECT_TRUE(settledRecords().empty());
}

}  // namespace
