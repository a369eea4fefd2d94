// A result holds a value or a failure, and a failure is never read as success: an error code
// of 0, as errno or the last error reads after a call that did not set it, still fails.

#include "platform/error_codes.h"
#include "platform/result.h"

#include <gtest/gtest.h>

namespace {

struct FailureCase {
    const char* name;
    int code;      // given to the error
    int expected;  // what the result reports
};

const FailureCase kFailures[] = {
    {"system_code_kept", 13, 13},
    {"negative_code_kept", -1, -1},
    {"zero_is_still_a_failure", 0, platform::errors::kUnidentified},
};

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, FailWithTheirCode) {
    const FailureCase& c = GetParam();
    const platform::Status status = platform::Error{c.code};
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.error(), c.expected);
    const platform::Result<int> result = platform::Error{c.code};
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, Failures, testing::ValuesIn(kFailures),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Results, SuccessHasNoErrorCode) {
    EXPECT_NE(platform::errors::kUnidentified, 0);
    const platform::Status done;
    EXPECT_TRUE(done.ok());
    EXPECT_EQ(done.error(), 0);
    const platform::Result<int> zero = 0;  // a value of 0 is a value, not a code
    ASSERT_TRUE(zero.ok());
    EXPECT_EQ(zero.value(), 0);
}

}  // namespace
