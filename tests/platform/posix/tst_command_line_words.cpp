// Splitting a Windows-style command line into words.

#include "platform/posix/command_line_words.h"

#include <gtest/gtest.h>

using platform::SplitCommandLine;
using Words = std::vector<std::string>;

// Before a quotation mark each pair of backslashes becomes one, and an odd one left over makes the
// mark literal: three and a mark give one backslash and a mark, four give two and the mark closes
// the quotes.
TEST(CommandLineWords, SplitsByTheClassicRules) {
    const struct {
        const char* name;
        // Written with C++ escapes on top of the splitter's own: a\\\"b in the source is the four
        // characters a\"b here.
        std::string line;
        Words words;
    } cases[] = {
        {"blanks_and_tabs_separate", "  telnet.exe \t 10.0.0.1  ", {"telnet.exe", "10.0.0.1"}},
        {"empty_line", "", {}},
        {"only_blanks", " \t ", {}},
        {"quotes_group_and_vanish", "net use \"\\\\dev 1\" /delete", {"net", "use", "\\\\dev 1", "/delete"}},
        {"quotes_inside_a_word", "a\"b c\"d", {"a" "b c" "d"}},
        {"empty_quotes_are_a_word", "x \"\" y", {"x", "", "y"}},
        {"unclosed_quote_runs_to_end", "x \"a b", {"x", "a b"}},
        {"doubled_quote_inside_quotes", "\"a\"\"b\" c", {"a\"b", "c"}},
        // Backslashes are plain unless a quotation mark follows them.
        {"backslashes_alone", "\\\\dev1\\share x\\", {"\\\\dev1\\share", "x\\"}},
        {"one_backslash_escapes_quote", "a\\\"b", {"a\"b"}},
        {"two_backslashes_then_quote", "\"a\\\\\" b", {"a\\", "b"}},
        {"three_backslashes_then_quote", "a\\\\\\\"b", {"a\\\"b"}},
        {"four_backslashes_then_quote", "\"a\\\\\\\\\" b", {"a\\\\", "b"}},
        {"user_form_of_net_use", "net use \"\\\\dev1\" * /user:dev1\\svc /persistent:no",
         {"net", "use", "\\\\dev1", "*", "/user:dev1\\svc", "/persistent:no"}},
        {"shell_characters_are_plain", "ssh.exe ;$(touch x)`id`|&@h",
         {"ssh.exe", ";$(touch", "x)`id`|&@h"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares count, order and empty words too, so x "" y must give three words, not two; a
        // mismatch still lets the later rows run.
        EXPECT_EQ(SplitCommandLine(c.line), c.words);
    }
}
