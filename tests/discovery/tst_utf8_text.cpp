// Texts from the network made safe to print: which byte sequences pass as UTF-8, and how the
// JSON and terminal forms treat what is left.

#include "discovery/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using discovery::JsonString;
using discovery::ValidUtf8;
using discovery::VisibleUtf8;

constexpr const char* kBad = "\xEF\xBF\xBD";  // U+FFFD

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::string valid;
};

const Utf8Case kUtf8Cases[] = {
    {"ascii", "dev-1 ARM64", "dev-1 ARM64"},
    {"two_bytes_lowest", "\xC2\x80", "\xC2\x80"},
    {"three_bytes_lowest", "\xE0\xA0\x80", "\xE0\xA0\x80"},
    {"below_surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
    {"four_bytes_lowest", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
    {"highest_code_point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    // Overlong forms of '/' and of U+07FF, a surrogate, above U+10FFFF: every byte replaced.
    {"overlong_two_bytes", "\xC0\xAF", std::string(kBad) + kBad},
    {"overlong_three_bytes", "\xE0\x9F\xBF", std::string(kBad) + kBad + kBad},
    {"surrogate", "\xED\xA0\x80", std::string(kBad) + kBad + kBad},
    {"above_highest", "\xF4\x90\x80\x80", std::string(kBad) + kBad + kBad + kBad},
    {"lead_byte_f5", "\xF5\x80", std::string(kBad) + kBad},
    {"lone_continuation", "a\x80z", std::string("a") + kBad + "z"},
    // A sequence cut short keeps the character after it.
    {"cut_short", "\xE2\x82x", std::string(kBad) + kBad + "x"},
    {"cut_at_end", "ok\xF0\x9F\x94", std::string("ok") + kBad + kBad + kBad},
};

class ValidUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8Test, KeepsWellFormedSequencesAndReplacesTheRest) {
    EXPECT_EQ(ValidUtf8(GetParam().bytes), GetParam().valid);
}

// Valid exactly when nothing is replaced; then the same bytes again after UTF-16.
TEST_P(ValidUtf8Test, IsValidWhenNothingIsReplacedAndSurvivesUtf16) {
    const bool valid = GetParam().valid == GetParam().bytes;
    EXPECT_EQ(discovery::IsValidUtf8(GetParam().bytes), valid);
    if (valid) {
        EXPECT_EQ(discovery::Utf8FromUtf16(discovery::Utf16FromUtf8(GetParam().bytes)), GetParam().bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, ValidUtf8Test, testing::ValuesIn(kUtf8Cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Utf8Text, Utf16HasTheCodePoints) {
    EXPECT_EQ(discovery::Utf16FromUtf8("S\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"), u"S\u00FC\u20AC\U0001F600");
    // A surrogate without its other half is no character.
    EXPECT_EQ(discovery::Utf8FromUtf16(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
}

TEST(Utf8Text, JsonStringEscapesWhatJsonRequires) {
    EXPECT_EQ(JsonString(""), "\"\"");
    EXPECT_EQ(JsonString("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\"");
    EXPECT_EQ(JsonString("a\tb\nc\rd\x01\x1F\x7F/"), "\"a\\tb\\nc\\rd\\u0001\\u001F\\u007F/\"");
    EXPECT_EQ(JsonString("b\xC3\xBCro\xFF"), std::string("\"b\xC3\xBCro") + kBad + "\"");
}

// The characters the window escapes are escaped the same way (tst_visible_text.cpp holds the
// table); what is not UTF-8 is U+FFFD first, and then shown as itself.
TEST(Utf8Text, VisibleTextEscapesControlsAfterReplacingBadBytes) {
    EXPECT_EQ(VisibleUtf8("a\tb\x1B[31mred\x7F\n"), "a\\u0009b\\u001B[31mred\\u007F\\u000A");
    // U+009B is a one-character escape sequence to some terminals; U+00A0 is text again.
    EXPECT_EQ(VisibleUtf8("b\xC3\xBCro \xC2\x9B\xC2\xA0\xFF"),
              std::string("b\xC3\xBCro \\u009B\xC2\xA0") + kBad);
}

}  // namespace
