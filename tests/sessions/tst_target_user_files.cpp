// The target user name in the store's files: files a person wrote by hand, and files or
// folders that are not what they should be.

#include "sessions/target_user.h"

#include "sessions/session_settings.h"
#include "session_test_env.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The volatile file as a person would write it by hand, or nothing for no file at all.
struct RepairCase {
    const char* name;
    const char* file;
    std::string expectedName;
    std::string expectedStored;  // the value afterwards
};

const RepairCase kRepairCases[] = {
    {"no_file", nullptr, "Qel", "Qel"},
    {"section_without_value", "[Tarnlight]\nOther=1\n", "Qel", "Qel"},
    {"empty_value", "[tarnlight]\nTargetUser=\n", "Qel", "Qel"},
    {"not_settings_text", "\x01\x02\xff garbage", "Qel", "Qel"},
    {"plain_name", "[tarnlight]\nTargetUser=service\n", "service", "service"},
    // Sections are not case-sensitive, like the key they stand for.
    {"section_in_other_case", "[TARNLIGHT]\nTargetUser=service\n", "service", "service"},
    // Taken literally, never expanded.
    {"percent_reference_literal", "[tarnlight]\nTargetUser=%USERNAME%\n", "%USERNAME%",
     "%USERNAME%"},
    // An unquoted comma is still one name, not a list.
    {"hand_typed_comma", "[tarnlight]\nTargetUser=a, b\n", "a, b", "a, b"},
};

class RepairTest : public SessionTest, public testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, ReadYieldsAndLeavesTheExpected) {
    const RepairCase& c = GetParam();
    if (c.file) {
        std::filesystem::create_directories(volatileRoot());
        std::ofstream(volatileRoot() + "/session.ini") << c.file;
    }
    MessageBoxCatcher catcher;

    EXPECT_EQ(sessions::ReadTargetUser(), c.expectedName);
    EXPECT_EQ(QueryValue(sessions::kTargetUserSection, sessions::kTargetUserValue), c.expectedStored);
    EXPECT_TRUE(catcher.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(StoredStates, RepairTest, testing::ValuesIn(kRepairCases),
                         [](const auto& row) { return std::string(row.param.name); });

class TargetUserTest : public SessionTest {
protected:
    // A regular file where the store's volatile folder must go: every write fails (ENOTDIR).
    void breakVolatileStore() {
        std::ofstream(volatileRoot()) << "not a folder";
    }
};

TEST_F(TargetUserTest, FirstReadWritesTheDefaultIntoTheVolatileFile) {
    EXPECT_EQ(sessions::ReadTargetUser(), "Qel");
    std::ifstream file(volatileRoot() + "/session.ini");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text, "[tarnlight]\nTargetUser=Qel\n");
    EXPECT_FALSE(std::filesystem::exists(persistentRoot()));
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
    sessions::StoreTargetUser(GetParam().userName);
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{GetParam().expectedMessage});
    EXPECT_FALSE(KeyExists(sessions::kTargetUserSection));
}

INSTANTIATE_TEST_SUITE_P(Names, StoreFailureTest, testing::ValuesIn(kStoreFailures),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TargetUserTest, ReadStillYieldsDefaultWhenTheRepairFails) {
    breakVolatileStore();
    MessageBoxCatcher catcher;
    EXPECT_EQ(sessions::ReadTargetUser(), "Qel");
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{kPrefix + "Qel Error: 20"});
}

// A FIFO in the file's place once held the window until some writer opened it. Now the read
// passes it over at once and the repair, which will not write through it either, says so.
TEST_F(TargetUserTest, FifoInPlaceOfTheFileNeverBlocks) {
    std::filesystem::create_directories(volatileRoot());
    const std::string fifo = volatileRoot() + "/session.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    MessageBoxCatcher catcher;
    EXPECT_EQ(sessions::ReadTargetUser(), "Qel");
    EXPECT_EQ(catcher.texts(), std::vector<std::string>{kPrefix + "Qel Error: " + std::to_string(EINVAL)});
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// On a full disk the change is refused with the system's code and the user's name stays.
TEST_F(TargetUserTest, FailedWriteOnFullDiskIsReportedAndKeepsTheOldName) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    ::setenv("XDG_RUNTIME_DIR", disk.path().c_str(), 1);  // every test session sets its own
    sessions::StoreTargetUser("alice");
    disk.fill();
    MessageBoxCatcher catcher;

    sessions::StoreTargetUser("bob");

    EXPECT_EQ(catcher.texts(), std::vector<std::string>{kPrefix + "bob Error: " + std::to_string(ENOSPC)});
    EXPECT_EQ(sessions::ReadTargetUser(), "alice");
    // Nothing of the failed write is left beside the file.
    for (const auto& entry : std::filesystem::directory_iterator(disk.path() + "/tarnlight"))
        EXPECT_EQ(entry.path().filename(), "session.ini");
}

}  // namespace
