// The known-boards file in the real store folder when its writer dies or the disk is full:
// the next run always finds a whole file, one of the texts written.

#include "discovery/known_boards.h"
#include "platform/data_file.h"

#include "platform/posix/env_guard.h"
#include "support/small_disk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace discovery;

namespace {

std::set<std::string> FolderNames(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

const std::string kName = "known-boards";

// A file of n boards: a small one and one large enough that a write takes many system calls.
std::string BoardsText(std::size_t n, const char* info) {
    std::vector<KnownBoard> boards(n);
    for (std::size_t i = 0; i < n; ++i) {
        boards[i].record.ipAddress = static_cast<std::uint32_t>(0x0A000000 + i);
        std::snprintf(boards[i].record.ident, sizeof boards[i].record.ident, "board-%zu", i);
        std::snprintf(boards[i].record.deviceInfo, sizeof boards[i].record.deviceInfo, "%s", info);
        boards[i].lastHeard = HeardTime(std::chrono::seconds(1797481770 + i));
    }
    return FormatKnownBoards(boards);
}

// The file as the next run reads it: whole, undamaged, and one of the texts.
void ExpectOneOf(const std::vector<std::string>& texts) {
    platform::Result<std::string> read = platform::ReadDataFile(kName, kMaxKnownBoardsFileSize);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_FALSE(ParseKnownBoards(read.value()).damage);
    EXPECT_NE(std::find(texts.begin(), texts.end(), read.value()), texts.end())
        << "a text never written, " << read.value().size() << " bytes";
}

// A writer process replaces the file in a loop until it is killed with SIGKILL, at a
// different moment each round. After every kill the file is one of the texts written, and
// the next write clears the temporaries the killed writers left.
TEST(KnownBoardsFile, WriterKilledAnyMomentLeavesOneOfItsTexts) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    EnvGuard env;
    env.set("XDG_CONFIG_HOME", temp.path().toStdString());
    const std::vector<std::string> texts = {BoardsText(3, "small"), BoardsText(kMaxKnownBoards, "large")};
    ASSERT_TRUE(platform::ReplaceDataFile(kName, texts[0]).ok());

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int started[2];
        ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (std::size_t i = 1;; ++i) {
                if (!platform::ReplaceDataFile(kName, texts[i % 2]).ok()) ::_exit(1);
                if (i == 1 && ::write(started[1], "s", 1) != 1) ::_exit(1);
            }
        }
        ::close(started[1]);
        char byte = 0;
        const bool wrote = ::read(started[0], &byte, 1) == 1;
        ::close(started[0]);
        // The moment of the kill moves through the writes (this is no bound on their time).
        ::usleep(static_cast<useconds_t>(round * 300));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(wrote && WIFSIGNALED(status)) << "the writer failed before it was killed";
        ExpectOneOf(texts);
    }

    ASSERT_TRUE(platform::ReplaceDataFile(kName, texts[0]).ok());
    EXPECT_EQ(FolderNames(temp.path().toStdString() + "/tarnlight"), std::set<std::string>{kName});
}

// On a full disk a replacement fails with ENOSPC, the old file stays whole and nothing of the
// failed write is left; the same for a file the user chose.
TEST(KnownBoardsFile, FullDiskKeepsTheOldFileAndLeavesNothing) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "a private tmpfs needs root";
    EnvGuard env;
    env.set("XDG_CONFIG_HOME", disk.path());
    const std::string old = BoardsText(3, "old");
    const std::string exportPath = disk.path() + "/boards.csv";
    ASSERT_TRUE(platform::ReplaceDataFile(kName, old).ok());
    ASSERT_TRUE(platform::ReplaceFileAt(exportPath, "old export\n").ok());
    disk.fill();

    EXPECT_EQ(platform::ReplaceDataFile(kName, BoardsText(100, "new")).error(), ENOSPC);
    ExpectOneOf({old});
    EXPECT_EQ(FolderNames(disk.path() + "/tarnlight"), std::set<std::string>{kName});

    EXPECT_EQ(platform::ReplaceFileAt(exportPath, std::string(8192, 'n')).error(), ENOSPC);
    EXPECT_EQ(FileText(exportPath), "old export\n");
    EXPECT_EQ(FolderNames(disk.path()), (std::set<std::string>{"boards.csv", "filler", "tarnlight"}));
}

}  // namespace
