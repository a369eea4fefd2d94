// Announced texts as the window shows them: what stays as sent and what becomes an escape,
// in the locale's encoding and in UTF-8.

#include "discovery/utf8_text.h"
#include "discovery/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VisibleCase {
    const char* name;
    std::string announced;  // UTF-8, the locale's encoding here
    std::string shown;
};

const VisibleCase kCases[] = {
    {"plain_host_name", "dev1", "dev1"},
    {"empty", "", ""},
    // "1ved" behind a right-to-left override reads "dev1".
    {"right_to_left_override", "\u202E1ved", "\\u202E1ved"},
    {"embeddings_and_pop", "a\u202Ab\u202Bc\u202Cd\u202De", "a\\u202Ab\\u202Bc\\u202Cd\\u202De"},
    {"isolates", "\u2066x\u2067y\u2068z\u2069", "\\u2066x\\u2067y\\u2068z\\u2069"},
    {"direction_marks", "\u200Ex\u200F\u061C", "\\u200Ex\\u200F\\u061C"},
    {"zero_width_and_bom", "de\u200Bv\u200D1\uFEFF", "de\\u200Bv\\u200D1\\uFEFF"},
    {"c0_controls", "a\tb\r\n\x1b[31m", "a\\u0009b\\u000D\\u000A\\u001B[31m"},
    {"zero_byte", std::string("a\0b", 3), "a\\u0000b"},
    {"delete", "x\x7f", "x\\u007F"},
    {"c1_controls", "x\u0085\u009B", "x\\u0085\\u009B"},
    {"hangul_filler", "dev\u31641", "dev\\u31641"},
    // Outside the BMP: tag characters are invisible, an emoji is not.
    {"tag_character", "dev1\U000E0041", "dev1\\U000E0041"},
    {"emoji_kept", "board \U0001F600", "board \U0001F600"},
    // Letters of any script and their own direction stay; only the controls are shown.
    {"letters_kept", "J\u00fcrgen \u05E9\u05DC\u05D5\u05DD", "J\u00fcrgen \u05E9\u05DC\u05D5\u05DD"},
    {"backslash_kept", "C:\\boards", "C:\\boards"},
};

class VisibleTextTest : public testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleTextTest, ShowsHiddenCharactersAsEscapes) {
    EXPECT_EQ(discovery::VisibleText(GetParam().announced), GetParam().shown);
}

// tarnlight-listen and the saved list show each text as the window does, in UTF-8 whatever
// the locale.
TEST_P(VisibleTextTest, UnicodeFormIsTheWindowsText) {
    EXPECT_EQ(discovery::VisibleUtf8(GetParam().announced), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, VisibleTextTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
