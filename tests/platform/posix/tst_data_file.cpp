// The program's own files in the persistent store's folder, on real temporary XDG folders:
// the contract (contract/data_file_contract.h) and what only POSIX shows.

#include "platform/data_file.h"

#include "platform/contract/data_file_contract.h"
#include "env_guard.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct PosixDataFiles {
    static const int kTooLarge;
    static long long GonePid() {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }
    void SetUp() {
        ASSERT_TRUE(temp.isValid());
        env.set("XDG_CONFIG_HOME", temp.path().toStdString() + "/config");
    }
    void TearDown() {}
    std::string Name(const std::string& base) { return base; }
    std::string ScratchFolder() {
        const std::string folder = temp.path().toStdString() + "/scratch";
        fs::create_directory(folder);
        return folder;
    }

    QTemporaryDir temp;
    EnvGuard env;
};
const int PosixDataFiles::kTooLarge = EFBIG;

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, DataFileContract, PosixDataFiles);

namespace {

class DataFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        root_ = temp_.path().toStdString();
        env_.set("XDG_CONFIG_HOME", root_ + "/config");
    }
    std::string folder() const { return root_ + "/config/tarnlight"; }

    QTemporaryDir temp_;
    std::string root_;
    EnvGuard env_;
};

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The program's files are the user's alone; a file the user chose is made as their other
// files are, by the umask.
TEST_F(DataFileTest, OwnFilesArePrivateAndChosenOnesFollowTheUmask) {
    ASSERT_TRUE(ReplaceDataFile("known-boards", "x").ok());
    EXPECT_EQ(DataFilePath("known-boards"), folder() + "/known-boards");
    EXPECT_EQ(ModeOf(folder() + "/known-boards"), 0600u);

    const mode_t old = ::umask(022);
    const Status exported = ReplaceFileAt(root_ + "/boards.csv", "x");
    ::umask(old);
    ASSERT_TRUE(exported.ok());
    EXPECT_EQ(ModeOf(root_ + "/boards.csv"), 0644u);
}

// A chosen file that is there keeps its permissions exactly, even bits the umask would take.
TEST_F(DataFileTest, ChosenFileThatIsThereKeepsItsPermissions) {
    for (const mode_t mode : {mode_t(0640), mode_t(0666)}) {
        SCOPED_TRACE(mode);
        const std::string path = root_ + "/kept";
        std::ofstream(path) << "old";
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const mode_t old = ::umask(022);
        const Status replaced = ReplaceFileAt(path, "new");
        ::umask(old);
        ASSERT_TRUE(replaced.ok());
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(data_file_contract::FileText(path), "new");
    }
}

// A symlink in a data file's place is never read through, and a replacement puts a file in
// its place without touching what it pointed to. A symlink the user chose as the file to
// write is written and read through: it stays, and the file it names gets the text.
TEST_F(DataFileTest, SymlinksInTheFolderAreNotFollowedButChosenOnesAre) {
    const std::string outside = root_ + "/outside";
    std::ofstream(outside) << "theirs";
    fs::create_directories(folder());
    fs::create_symlink(outside, folder() + "/known-boards");
    EXPECT_EQ(ReadDataFile("known-boards", 1024).error(), ELOOP);
    ASSERT_TRUE(ReplaceDataFile("known-boards", "ours").ok());
    EXPECT_EQ(ReadDataFile("known-boards", 1024).value(), "ours");
    EXPECT_EQ(data_file_contract::FileText(outside), "theirs");

    fs::create_symlink(outside, root_ + "/chosen.csv");
    ASSERT_TRUE(ReplaceFileAt(root_ + "/chosen.csv", "exported").ok());
    EXPECT_TRUE(fs::is_symlink(root_ + "/chosen.csv"));
    EXPECT_EQ(data_file_contract::FileText(outside), "exported");
    EXPECT_EQ(ReadFileAt(root_ + "/chosen.csv", 1024).value(), "exported");
}

}  // namespace
