/*
 * Runs IsValidHostName over a table of names, one test per row, and once on a null pointer, which
 * the table's std::string column cannot hold.
 */
#include "sessions/host_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HostNameCase {
    // Becomes the test's name suffix, so it must be unique in the table and use just letters,
    // digits and underscores.
    const char* name;
    std::string text;
    bool valid;
};

// 31 + 1 + 31 = 63 characters. Adding one more gives 64 with labels of 31 and 32, so the total
// length alone decides that row. Must stay above kCases, whose initializer copies it.
const std::string k63 = std::string(31, 'a') + "." + std::string(31, 'b');

const HostNameCase kCases[] = {
    {"single_letter", "a", true},
    {"letters_digits_hyphen", "Dev-1", true},
    {"dotted_labels", "dev1.lab.example", true},
    {"all_digit_label", "1234", true},  // RFC 1123 lets labels start with a digit
    {"length_63", k63, true},
    {"length_64", k63 + "c", false},
    {"empty", "", false},
    {"leading_hyphen", "-dev", false},
    {"trailing_hyphen", "dev-", false},
    {"label_ends_with_hyphen", "dev-.lab", false},
    {"label_starts_with_hyphen", "dev.-lab", false},
    {"leading_dot", ".dev", false},
    {"trailing_dot", "dev.", false},
    {"double_dot", "dev..lab", false},
    {"underscore", "dev_1", false},
    {"slash", "dev/1", false},
    {"control_character", "dev\x01", false},
    {"byte_above_127", "d\xc3\xa9v", false},
};

class HostNameTest : public testing::TestWithParam<HostNameCase> {};

TEST_P(HostNameTest, FollowsRfc1123) {
    EXPECT_EQ(sessions::IsValidHostName(GetParam().text.c_str()), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Names, HostNameTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(HostName, NullIsInvalid) { EXPECT_FALSE(sessions::IsValidHostName(nullptr)); }

}  // namespace
