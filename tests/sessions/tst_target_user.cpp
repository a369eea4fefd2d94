// The default target user name through the real per-user store: what a read yields and leaves
// behind, and what a store writes.

#include "sessions/target_user.h"

#include "sessions/settings_table.h"
#include "session_test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StoredNameCase {
    const char* name;
    const char* stored;  // null: no value stored
    std::string expectedName;
    std::string expectedStored;  // the value afterwards
};

const StoredNameCase kStoredNames[] = {
    {"nothing_stored", nullptr, "Qel", "Qel"},
    {"empty_value", "", "Qel", "Qel"},
    {"plain_name", "service", "service", "service"},
    // Taken literally, never expanded.
    {"percent_reference_literal", "%USERNAME%", "%USERNAME%", "%USERNAME%"},
    {"blank_and_comma", "a, b", "a, b", "a, b"},
};

class StoredNameTest : public SessionTest, public testing::WithParamInterface<StoredNameCase> {};

TEST_P(StoredNameTest, ReadYieldsAndLeavesTheExpected) {
    const StoredNameCase& c = GetParam();
    if (c.stored) WriteValue(sessions::settings::kTargetUser, c.stored);
    sessions::Outcome outcome;

    EXPECT_EQ(sessions::ReadTargetUser(outcome), c.expectedName);
    EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), c.expectedStored);
    EXPECT_TRUE(outcome.Quiet());
}

INSTANTIATE_TEST_SUITE_P(StoredStates, StoredNameTest, testing::ValuesIn(kStoredNames),
                         [](const auto& row) { return std::string(row.param.name); });

using TargetUserTest = SessionTest;

TEST_F(TargetUserTest, StoreWritesTheNameAndEmptyMeansDefault) {
    EXPECT_TRUE(sessions::StoreTargetUser("two words").Quiet());
    EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), "two words");
    EXPECT_TRUE(sessions::StoreTargetUser("").Quiet());
    EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), "Qel");
}

}  // namespace
