#include "sessions/target_user.h"

#include "sessions/session_settings.h"
#include "session_test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace std::string_literals;

const StoredValue kDefaultStored{platform::REG_SZ, "Qel\0"s};

struct RepairCase {
    const char* name;
    bool writeKey;
    bool writeValue;
    std::uint32_t type;
    std::string bytes;
    std::string expectedName;
    StoredValue expectedStored;  // the value afterwards
};

const RepairCase kRepairCases[] = {
    {"no_key", false, false, 0, "", "Qel", kDefaultStored},
    {"key_without_value", true, false, 0, "", "Qel", kDefaultStored},
    {"dword", true, true, platform::REG_DWORD, "\x05\0\0\0"s, "Qel", kDefaultStored},
    {"multi_string", true, true, platform::REG_MULTI_SZ, "ab\0\0"s, "Qel", kDefaultStored},
    {"empty_data", true, true, platform::REG_SZ, "", "Qel", kDefaultStored},
    {"only_zero_byte", true, true, platform::REG_SZ, "\0"s, "Qel", kDefaultStored},
    {"plain_name", true, true, platform::REG_SZ, "service\0"s, "service",
     {platform::REG_SZ, "service\0"s}},
    // The delivered bytes stand whole; nothing past them is read.
    {"no_terminating_zero", true, true, platform::REG_SZ, "abc", "abc", {platform::REG_SZ, "abc"}},
    {"stops_at_first_zero", true, true, platform::REG_SZ, "ab\0cd\0"s, "ab",
     {platform::REG_SZ, "ab\0cd\0"s}},
    // Taken literally, never expanded.
    {"expand_string_literal", true, true, platform::REG_EXPAND_SZ, "%USERNAME%\0"s, "%USERNAME%",
     {platform::REG_EXPAND_SZ, "%USERNAME%\0"s}},
};

class RepairTest : public SessionTest, public testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, ReadYieldsAndLeavesTheExpected) {
    const RepairCase& c = GetParam();
    if (c.writeKey) {
        platform::HKEY key = nullptr;
        ASSERT_EQ(platform::RegCreateKeyEx(kTarnlightKey, platform::REG_OPTION_VOLATILE,
                                           platform::KEY_SET_VALUE, &key), 0);
        platform::RegCloseKey(key);
    }
    if (c.writeValue)
        WriteValue(kTarnlightKey, kTargetUserValue, c.type, c.bytes, platform::REG_OPTION_VOLATILE);
    MessageBoxCatcher catcher;

    EXPECT_EQ(ReadTargetUser(), c.expectedName);
    EXPECT_EQ(QueryValue(kTarnlightKey, kTargetUserValue), c.expectedStored);
    EXPECT_TRUE(catcher.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(StoredStates, RepairTest, testing::ValuesIn(kRepairCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TargetUserTest : public SessionTest {
protected:
    // A regular file where the store's volatile folder must go: every create fails (ENOTDIR).
    void breakVolatileStore() {
        std::ofstream(volatileRoot()) << "not a folder";
    }
};

TEST_F(TargetUserTest, FirstReadCreatesTheKeyVolatile) {
    EXPECT_EQ(ReadTargetUser(), "Qel");
    EXPECT_TRUE(std::filesystem::exists(volatileRoot()));
    EXPECT_FALSE(std::filesystem::exists(persistentRoot()));
}

TEST_F(TargetUserTest, StoreWritesNameWithOneZeroByteAndEmptyMeansDefault) {
    StoreTargetUser("two words");
    EXPECT_EQ(QueryValue(kTarnlightKey, kTargetUserValue),
              (StoredValue{platform::REG_SZ, "two words\0"s}));
    StoreTargetUser("");
    EXPECT_EQ(QueryValue(kTarnlightKey, kTargetUserValue), kDefaultStored);
}

struct StoreFailureCase {
    const char* name;
    std::string userName;
    std::string expectedMessage;
};

const std::string kPrefix = "Username could not be stored to registry! ";

const StoreFailureCase kStoreFailures[] = {
    // A percent sign in the name is shown as itself.
    {"percent_in_name", "50%d%s", kPrefix + "50%d%s Error: 20"},
    {"empty_name_reports_default", "", kPrefix + "Qel Error: 20"},
    // Cut after 254 characters like every composed text.
    {"long_name_cut", std::string(300, 'n'),
     (kPrefix + std::string(300, 'n')).substr(0, 254)},
};

class StoreFailureTest : public TargetUserTest,
                         public testing::WithParamInterface<StoreFailureCase> {};

TEST_P(StoreFailureTest, ShowsTheMessageAndStoresNothing) {
    breakVolatileStore();
    MessageBoxCatcher catcher;
    StoreTargetUser(GetParam().userName);
    EXPECT_EQ(catcher.texts(), std::vector<QString>{QString::fromStdString(GetParam().expectedMessage)});
    EXPECT_FALSE(KeyExists(kTarnlightKey));
}

INSTANTIATE_TEST_SUITE_P(Names, StoreFailureTest, testing::ValuesIn(kStoreFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetUserTest, ReadStillYieldsDefaultWhenTheRepairFails) {
    breakVolatileStore();
    MessageBoxCatcher catcher;
    EXPECT_EQ(ReadTargetUser(), "Qel");
    EXPECT_EQ(catcher.texts(), std::vector<QString>{QString::fromStdString(kPrefix + "Qel Error: 20")});
}

}  // namespace
