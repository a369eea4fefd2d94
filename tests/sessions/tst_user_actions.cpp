// The user's own actions as their file keeps them: what an entry reads as, every kind of broken
// entry reported with its line and skipped without losing the others, the shipped examples,
// and which boards an action is offered for.

#include "sessions/user_actions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using sessions::ParseUserActions;
using sessions::UserAction;

struct GoodCase {
    const char* name;
    std::string text;
    UserAction expected;
};

const GoodCase kGood[] = {
    {"smallest", "[Web]\nprogram = xdg-open\n", {"Web", "xdg-open", {}, false, "", 1}},
    {"every_key",
     "[&Web page]\nprogram = xdg-open\narguments = http://{ip}/\nterminal = no\ninfo = ARM*\n",
     {"&Web page", "xdg-open", {"http://{ip}/"}, false, "ARM*", 1}},
    // Quotes keep blanks in one word and may stand inside it; "" in quotes is a quotation mark.
    {"quoted_words",
     "[T]\nprogram = tool\narguments =  -t \"Board {name}\"\t a\"b c\"d \"\" \"say \"\"hi\"\"\"\n",
     {"T", "tool", {"-t", "Board {name}", "ab cd", "", "say \"hi\""}, false, "", 1}},
    // Placeholders stay as written until a board is chosen, "{{" included.
    {"placeholders_as_written", "[T]\nprogram = tool\narguments = {{ip} {user}@{ip}\n",
     {"T", "tool", {"{{ip}", "{user}@{ip}"}, false, "", 1}},
    // As a Windows editor leaves it: a byte order mark, CRLF, keys in another case, blanks.
    {"windows_editor",
     "\xEF\xBB\xBF# mine\r\n; old\r\n\r\n  [ Serial &console ]  \r\n  Program=picocom\r\n"
     "TERMINAL = Yes\r\n",
     {"Serial &console", "picocom", {}, true, "", 4}},
    // A program path with blanks, quoted or not.
    {"program_path_in_quotes", "[T]\nprogram = \"C:\\Program Files\\Tool\\tool.exe\"\n",
     {"T", "C:\\Program Files\\Tool\\tool.exe", {}, false, "", 1}},
    {"program_path_unquoted", "[T]\nprogram = /opt/board tools/tool\n",
     {"T", "/opt/board tools/tool", {}, false, "", 1}},
    // Only whole lines are comments: a '#' or ';' inside a value is the value's.
    {"comment_signs_in_values", "[T]\nprogram = C:\\Tools\\x;y.exe\narguments = #1 ;2\ninfo = *#?\n",
     {"T", "C:\\Tools\\x;y.exe", {"#1", ";2"}, false, "*#?", 1}},
};

class GoodEntry : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodEntry, ReadsAsWritten) {
    const auto list = ParseUserActions(GetParam().text);
    EXPECT_TRUE(list.problems.empty()) << list.problems.front().line << ": " << list.problems.front().reason;
    ASSERT_EQ(list.actions.size(), 1u);
    const UserAction& got = list.actions[0];
    const UserAction& want = GetParam().expected;
    EXPECT_EQ(got.label, want.label);
    EXPECT_EQ(got.program, want.program);
    EXPECT_EQ(got.arguments, want.arguments);
    EXPECT_EQ(got.inTerminal, want.inTerminal);
    EXPECT_EQ(got.infoPattern, want.infoPattern);
    EXPECT_EQ(got.line, want.line);
}

INSTANTIATE_TEST_SUITE_P(Entries, GoodEntry, testing::ValuesIn(kGood),
                         [](const auto& row) { return std::string(row.param.name); });

struct BrokenCase {
    const char* name;
    std::string text;  // the broken entry; a good entry [Next] follows it
    int line;          // where the problem is reported
    const char* words; // what its reason says
};

const BrokenCase kBroken[] = {
    {"no_program", "[A]\narguments = x\n", 1, "no program"},
    {"empty_program", "[A]\nprogram =\n", 2, "program is empty"},
    {"quoted_program_and_more", "[A]\nprogram = \"tool\" -x\n", 2, "one quoted word"},
    {"placeholder_in_program", "[A]\nprogram = {host}-tool\n", 2, "cannot hold a placeholder"},
    {"unknown_key", "[A]\nprogram = a\ncommand = b\n", 3, "unknown key \"command\""},
    {"key_twice", "[A]\nprogram = a\nPROGRAM = b\n", 3, "twice"},
    {"unknown_placeholder", "[A]\nprogram = a\narguments = x {ipaddr}\n", 3, "unknown placeholder {ipaddr}"},
    {"unclosed_brace", "[A]\nprogram = a\narguments = {ip\n", 3, "without its '}'"},
    {"unclosed_quote", "[A]\nprogram = a\narguments = \"two words\n", 3, "quotation mark is not closed"},
    {"terminal_not_yes_or_no", "[A]\nprogram = a\nterminal = 1\n", 3, "yes or no"},
    {"empty_label", "[  ]\nprogram = a\n", 1, "label"},
    {"unclosed_label", "[A\nprogram = a\n", 1, "end with ']'"},
    {"label_with_control", "[A\tB\x1b]\nprogram = a\n", 1, "control"},
    {"no_equals_sign", "[A]\nprogram = a\njust words\n", 3, "not a [label] line"},
    {"setting_before_any_label", "\n# first\nprogram = a\n", 3, "before the first [label]"},
    // The same label as the menu shows it: the mnemonic and the letter case do not count.
    {"label_taken", "[&Next]\nprogram = a\n", 3, "taken by the action on line 1"},
};

class BrokenEntry : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenEntry, IsReportedWithItsLineAndLeftOut) {
    const BrokenCase& c = GetParam();
    const auto list = ParseUserActions(c.text + "[Next]\nprogram = next\n");
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_EQ(list.problems[0].line, c.line);
    EXPECT_NE(list.problems[0].reason.find(c.words), std::string::npos) << list.problems[0].reason;
    // The entry after it is read as usual, none of the broken one's lines in it.
    ASSERT_EQ(list.actions.size(), 1u);
    EXPECT_EQ(list.actions[0].program, c.name == std::string("label_taken") ? "a" : "next");
    EXPECT_TRUE(list.actions[0].arguments.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, BrokenEntry, testing::ValuesIn(kBroken),
                         [](const auto& row) { return std::string(row.param.name); });

// Each broken line is its own problem; the good entries between them keep their order.
TEST(UserActionFile, EveryProblemIsReportedAndEveryGoodEntryKept) {
    const auto list = ParseUserActions(
        "[One]\nprogram = one\n"
        "[Two]\nprogram = two\ncolour = red\nterminal = maybe\n"
        "[Three]\nprogram = three\n");
    ASSERT_EQ(list.actions.size(), 2u);
    EXPECT_EQ(list.actions[0].label, "One");
    EXPECT_EQ(list.actions[1].label, "Three");
    EXPECT_EQ(list.actions[1].line, 7);
    ASSERT_EQ(list.problems.size(), 2u);
    EXPECT_EQ(list.problems[0].line, 5);
    EXPECT_EQ(list.problems[1].line, 6);
}

// The shipped examples are comments: a new file offers nothing until the user takes one up,
// and each one, its ';' removed, is a good entry.
TEST(UserActionFile, ShippedExamplesWorkOnceUncommented) {
    const std::string& examples = sessions::UserActionExamples();
    const auto asShipped = ParseUserActions(examples);
    EXPECT_TRUE(asShipped.actions.empty());
    EXPECT_TRUE(asShipped.problems.empty());

    std::string uncommented;
    std::size_t start = 0;
    while (start < examples.size()) {
        const std::size_t end = examples.find('\n', start);
        const std::string line = examples.substr(start, end - start);
        uncommented += (line.rfind(";", 0) == 0 ? line.substr(1) : line) + "\n";
        start = end == std::string::npos ? examples.size() : end + 1;
    }
    const auto taken = ParseUserActions(uncommented);
    EXPECT_TRUE(taken.problems.empty()) << taken.problems.front().line << ": " << taken.problems.front().reason;
    std::vector<std::string> programs;
    for (const UserAction& action : taken.actions) programs.push_back(action.program);
    // Programs the system has: Windows' own on Windows.
#ifdef _WIN32
    EXPECT_EQ(programs, (std::vector<std::string>{"explorer.exe", "ping.exe", "powershell.exe"}));
    // The pipe is PowerShell's, in one word of its own.
    ASSERT_EQ(taken.actions[2].arguments.size(), 3u);
    EXPECT_EQ(taken.actions[2].arguments[2].rfind("Get-Content ", 0), 0u) << taken.actions[2].arguments[2];
#else
    EXPECT_EQ(programs, (std::vector<std::string>{"xdg-open", "picocom", "ssh-copy-id"}));
#endif
}

struct PatternCase {
    const char* name;
    const char* pattern;
    std::string info;
    bool offered;
};

const PatternCase kPatterns[] = {
    {"no_pattern_every_board", "", "", true},
    {"star_matches_empty_info", "*", "", true},
    {"exact_other_case", "ARM64", "arm64", true},
    {"exact_is_whole_text", "ARM64", "ARM64v8", false},
    {"prefix", "ARM*", "ARM64", true},
    {"suffix", "*64", "x86_64", true},
    {"one_character", "A?M64", "ARM64", true},
    {"question_needs_a_character", "ARM64?", "ARM64", false},
    // A star that must give back what it took: "b" appears twice before "c".
    {"star_backtracks", "a*b*c", "aXbYbZc", true},
    {"star_cannot_cover_the_end", "a*b", "aXbY", false},
    {"wildcards_only_in_pattern", "ARM64", "A?M64", false},
};

class InfoPattern : public testing::TestWithParam<PatternCase> {};

TEST_P(InfoPattern, DecidesWhetherTheActionIsOffered) {
    const PatternCase& c = GetParam();
    discovery::DeviceRecord board{};
    std::strncpy(board.deviceInfo, c.info.c_str(), sizeof board.deviceInfo - 1);
    UserAction action{"A", "a", {}, false, c.pattern, 1};
    EXPECT_EQ(sessions::AppliesTo(action, board), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Boards, InfoPattern, testing::ValuesIn(kPatterns),
                         [](const auto& row) { return std::string(row.param.name); });

// A board may fill all 64 bytes of its info text with no end mark: read no further.
TEST(InfoPatternField, FullFieldIsReadToItsEndOnly) {
    discovery::DeviceRecord board{};
    std::memset(board.deviceInfo, 'x', sizeof board.deviceInfo);
    std::memset(board.ident, 'y', sizeof board.ident);
    EXPECT_TRUE(sessions::AppliesTo({"A", "a", {}, false, "x*x", 1}, board));
    EXPECT_FALSE(sessions::AppliesTo({"A", "a", {}, false, "x*y", 1}, board));
}

}  // namespace
