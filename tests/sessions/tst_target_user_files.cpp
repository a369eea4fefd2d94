// The target user name in the store's files: files a person wrote by hand, files or folders
// that are not what they should be, and a full disk.

#include "sessions/target_user.h"

#include "sessions/settings_table.h"
#include "session_test_env.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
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
    {"plain_name", "[tarnlight]\nTargetUser=service\n", "service", "service"},
    // Sections are not case-sensitive, like the key they stand for.
    {"section_in_other_case", "[TARNLIGHT]\nTargetUser=service\n", "service", "service"},
    // Taken literally, never expanded.
    {"percent_reference_literal", "[tarnlight]\nTargetUser=%USERNAME%\n", "%USERNAME%",
     "%USERNAME%"},
    // An unquoted comma is still one name, not a list.
    {"hand_typed_comma", "[tarnlight]\nTargetUser=a, b\n", "a, b", "a, b"},
    // The file's escapes: a backslash is written twice.
    {"escaped_backslash", "[tarnlight]\nTargetUser=dom\\\\user\n", "dom\\user", "dom\\user"},
};

class RepairTest : public SessionTest, public testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, ReadYieldsAndLeavesTheExpected) {
    const RepairCase& c = GetParam();
    if (c.file) {
        std::filesystem::create_directories(volatileRoot());
        std::ofstream(volatileRoot() + "/session.ini") << c.file;
    }
    sessions::Outcome outcome;

    EXPECT_EQ(sessions::ReadTargetUser(outcome), c.expectedName);
    EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), c.expectedStored);
    EXPECT_TRUE(outcome.Quiet());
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
    sessions::Outcome outcome;
    EXPECT_EQ(sessions::ReadTargetUser(outcome), "Qel");
    std::ifstream file(volatileRoot() + "/session.ini");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text, "[Tarnlight]\nTargetUser=Qel\n");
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
    EXPECT_EQ(sessions::StoreTargetUser(GetParam().userName).failures,
              std::vector<std::string>{GetParam().expectedMessage});
    EXPECT_FALSE(KeyExists(sessions::SectionOf(sessions::SettingsSection::Login)));
}

INSTANTIATE_TEST_SUITE_P(Names, StoreFailureTest, testing::ValuesIn(kStoreFailures),
                         [](const auto& row) { return std::string(row.param.name); });

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A repair once rewrote the file from the little it understood; whatever else the file holds
// stays as it was, comments included (blank lines as GLib lays them out).
TEST_F(TargetUserTest, RepairKeepsWhatElseTheFileHolds) {
    std::filesystem::create_directories(volatileRoot());
    const std::string file = volatileRoot() + "/session.ini";
    std::ofstream(file) << "# written by hand\n[Tarnlight]\n# the name goes here\nOther=1\n\n"
                           "[elsewhere]\nKey=value\n";
    sessions::Outcome outcome;

    EXPECT_EQ(sessions::ReadTargetUser(outcome), "Qel");

    EXPECT_EQ(FileText(file), "# written by hand\n\n[Tarnlight]\n# the name goes here\nOther=1\n\n"
                              "TargetUser=Qel\n\n[elsewhere]\nKey=value\n");
    EXPECT_TRUE(outcome.Quiet());
}

// What stands in the file's place, as far as a read could change it: its kind, its bytes, and
// where a symlink points with the bytes there.
std::string Snapshot(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status))
        return "link to " + fs::read_symlink(path).string() + ": " + FileText(path);
    if (fs::is_fifo(status)) return "fifo";
    return "file: " + FileText(path);
}

struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& file)> make;  // puts it in the file's place
    std::string reason;  // in the message, after the file's path
};

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

const UnreadableCase kUnreadable[] = {
    {"symlink",
     [](const std::string& file) {
         WriteFile(file + ".real", "[tarnlight]\nTargetUser=theirs\n");
         std::filesystem::create_symlink(file + ".real", file);
     },
     "it is a symbolic link, which is not followed"},
    // Once held the window until some writer opened it.
    {"fifo", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
     "it is not a regular file"},
    {"over_1_mib",
     [](const std::string& file) {
         WriteFile(file, "[tarnlight]\nTargetUser=alice\n#" + std::string(1 << 20, 'x') + "\n");
     },
     "it is larger than 1 MiB"},
    {"not_settings_text", [](const std::string& file) { WriteFile(file, "\x01\x02\xff garbage"); },
     "which is not a key-value pair, group, or comment"},
    // Once dropped from the file by the next write.
    {"value_without_section",
     [](const std::string& file) { WriteFile(file, "TargetUser=bob\n[tarnlight]\nOther=1\n"); },
     "Key file does not start with a group"},
    {"line_not_understood",
     [](const std::string& file) { WriteFile(file, "[tarnlight]\nTargetUser=alice\nlog in as alice\n"); },
     "which is not a key-value pair, group, or comment"},
};

class UnreadableTest : public SessionTest, public testing::WithParamInterface<UnreadableCase> {};

// A file that cannot be read once made the read "repair" it, with a message about storing,
// and the dialog's name was then written over it. It is reported as unread, the default is
// used, and nothing writes over it.
TEST_P(UnreadableTest, IsReportedAndNeverWrittenOver) {
    std::filesystem::create_directories(volatileRoot());
    const std::string file = volatileRoot() + "/session.ini";
    GetParam().make(file);
    const std::string before = Snapshot(file);
    sessions::Outcome outcome;

    EXPECT_EQ(sessions::ReadTargetUser(outcome), "Qel");
    outcome.Add(sessions::StoreTargetUser("bob"));

    const std::vector<std::string> texts = outcome.failures;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("Settings could not be read from " + file + ": ", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find(GetParam().reason), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1].rfind(kPrefix + "bob Error: ", 0), 0u) << texts[1];
    EXPECT_EQ(Snapshot(file), before);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableTest, testing::ValuesIn(kUnreadable),
                         [](const auto& row) { return std::string(row.param.name); });

// With no name stored and a full disk, the read still yields the default and says why it
// could not store it.
TEST_F(TargetUserTest, ReadStillYieldsDefaultWhenTheRepairFails) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    ::setenv("XDG_RUNTIME_DIR", disk.path().c_str(), 1);  // every test session sets its own
    disk.fill();
    sessions::Outcome outcome;
    EXPECT_EQ(sessions::ReadTargetUser(outcome), "Qel");
    EXPECT_EQ(outcome.failures, std::vector<std::string>{kPrefix + "Qel Error: " + std::to_string(ENOSPC)});
}

// On a full disk the change is refused with the system's code and the user's name stays.
TEST_F(TargetUserTest, FailedWriteOnFullDiskIsReportedAndKeepsTheOldName) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    ::setenv("XDG_RUNTIME_DIR", disk.path().c_str(), 1);  // every test session sets its own
    sessions::StoreTargetUser("alice");
    disk.fill();
    EXPECT_EQ(sessions::StoreTargetUser("bob").failures,
              std::vector<std::string>{kPrefix + "bob Error: " + std::to_string(ENOSPC)});
    sessions::Outcome read;
    EXPECT_EQ(sessions::ReadTargetUser(read), "alice");
    // Nothing of the failed write is left beside the file.
    for (const auto& entry : std::filesystem::directory_iterator(disk.path() + "/tarnlight"))
        EXPECT_EQ(entry.path().filename(), "session.ini");
}

}  // namespace
