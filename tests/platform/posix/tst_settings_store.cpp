// The per-user store in readable files, on real temporary XDG folders: the store's contract
// (contract/settings_store_contract.h) and what only the files show.

#include "platform/error_codes.h"
#include "platform/settings_store.h"

#include "platform/contract/settings_store_contract.h"
#include "env_guard.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

using namespace platform;
namespace fs = std::filesystem;

namespace {

const StoreSection kUser{StoreLife::Volatile, "session", "Tarnlight"};

StoreSection Server(const std::string& host) {
    return {StoreLife::Persistent, "remote-desktop-servers", host};
}

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every fsync of this program passes here first (the program's own definition wins over the C
// library's), so a test can see which files and folders the store synced, in order.
std::mutex syncsGuard;
std::vector<ino_t> syncs;

void ClearSyncs() {
    const std::lock_guard lock(syncsGuard);
    syncs.clear();
}

std::vector<ino_t> SyncedInodes() {
    const std::lock_guard lock(syncsGuard);
    return syncs;
}

}  // namespace

extern "C" int fsync(int fd) {
    struct stat synced {};
    if (::fstat(fd, &synced) == 0) {
        const std::lock_guard lock(syncsGuard);
        syncs.push_back(synced.st_ino);
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        root_ = temp_.path().toStdString();
        fs::create_directory(runtime());
        env_.set("XDG_CONFIG_HOME", config());
        env_.set("XDG_RUNTIME_DIR", runtime());
    }
    std::string config() const { return root_ + "/config"; }
    std::string runtime() const { return root_ + "/runtime"; }
    std::string serversFile() const { return config() + "/tarnlight/remote-desktop-servers.ini"; }

    QTemporaryDir temp_;
    std::string root_;
    EnvGuard env_;
};

TEST_F(SettingsStoreTest, EachLifeKeepsAReadableFileOfSections) {
    ASSERT_TRUE(WriteStoreText(kUser, "TargetUser", "two words").ok());
    ASSERT_TRUE(WriteStoreText(Server("dev1"), "UsernameHint", "dev1\\service").ok());
    ASSERT_TRUE(WriteStoreText(Server("Dev2"), "UsernameHint", "dev2\\x").ok());

    EXPECT_EQ(FileText(runtime() + "/tarnlight/session.ini"), "[Tarnlight]\nTargetUser=two words\n");
    // A new group is spelled as its section is named.
    EXPECT_EQ(FileText(serversFile()),
              "[dev1]\nUsernameHint=dev1\\\\service\n\n[Dev2]\nUsernameHint=dev2\\\\x\n");
    EXPECT_EQ(ReadStoreText(Server("DEV1"), "UsernameHint").value(), "dev1\\service");
    EXPECT_EQ(ReadStoreText(kUser, "TargetUser").value(), "two words");
    // The lives do not mix.
    EXPECT_EQ(ReadStoreText({StoreLife::Persistent, "session", "Tarnlight"}, "TargetUser").error(),
              errors::kNotFound);
}

// The last section takes its file along.
TEST_F(SettingsStoreTest, RemovingTheLastSectionRemovesItsFile) {
    ASSERT_TRUE(WriteStoreText(Server("dev1"), "UsernameHint", "h").ok());
    ASSERT_TRUE(WriteStoreText(Server("dev2"), "UsernameHint", "h").ok());
    EXPECT_TRUE(RemoveStoreSection(Server("DEV1")).ok());
    EXPECT_TRUE(fs::exists(serversFile()));
    EXPECT_TRUE(RemoveStoreSection(Server("dev2")).ok());
    EXPECT_FALSE(fs::exists(serversFile()));
}

// The contract on temporary XDG folders (the runtime folder made, the configuration one not).
struct PosixStore {
    void SetUp() {
        ASSERT_TRUE(temp.isValid());
        const std::string root = temp.path().toStdString();
        fs::create_directory(root + "/runtime");
        env.set("XDG_CONFIG_HOME", root + "/config");
        env.set("XDG_RUNTIME_DIR", root + "/runtime");
    }
    void TearDown() {}
    StoreSection Section(StoreLife life, const std::string& name) { return {life, "contract", name}; }

    QTemporaryDir temp;
    EnvGuard env;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, SettingsStoreContract, PosixStore);

// Files of the old layout (a folder per key) are neither read nor touched.
TEST_F(SettingsStoreTest, OldLayoutIsLeftAlone) {
    const std::string old = runtime() + "/tarnlight/k.software/k.orbeck/k.tarnlight";
    fs::create_directories(old);
    std::ofstream(old + "/v.targetuser") << "old";
    EXPECT_EQ(ReadStoreText(kUser, "TargetUser").error(), errors::kNotFound);
    ASSERT_TRUE(WriteStoreText(kUser, "TargetUser", "new").ok());
    EXPECT_EQ(FileText(old + "/v.targetuser"), "old");
}

// Deleting through a symlinked folder once unlinked files where it pointed. A symlink in the
// folder's or the file's place is refused; what it points to stays as it was.
TEST_F(SettingsStoreTest, SymlinksInPlaceOfFolderOrFileAreNeverFollowed) {
    const std::string elsewhere = root_ + "/elsewhere";
    fs::create_directories(elsewhere);
    const std::string bait = "[dev1]\nUsernameHint=theirs\n";
    std::ofstream(elsewhere + "/remote-desktop-servers.ini") << bait;
    fs::create_directories(config());

    fs::create_directory_symlink(elsewhere, config() + "/tarnlight");
    EXPECT_EQ(RemoveStoreSection(Server("dev1")).error(), ENOTDIR);
    EXPECT_EQ(ReadStoreText(Server("dev1"), "UsernameHint").error(), ENOTDIR);
    EXPECT_EQ(WriteStoreText(Server("dev1"), "UsernameHint", "ours").error(), ENOTDIR);

    fs::remove(config() + "/tarnlight");
    fs::create_directory(config() + "/tarnlight");
    fs::create_symlink(elsewhere + "/remote-desktop-servers.ini", serversFile());
    EXPECT_EQ(RemoveStoreSection(Server("dev1")).error(), ELOOP);
    EXPECT_EQ(WriteStoreText(Server("dev1"), "UsernameHint", "ours").error(), ELOOP);

    EXPECT_EQ(FileText(elsewhere + "/remote-desktop-servers.ini"), bait);
    EXPECT_TRUE(fs::is_symlink(serversFile()));
}

// Reads once failed while another copy wrote, and the repair then replaced the user's name.
// Readers must always see a whole file, and two writers of one file must not lose each
// other's sections. The writers are processes of their own, as two running copies are; they
// write until the reader closes their stop pipe, and say by their exit status whether a write
// failed.
TEST_F(SettingsStoreTest, ReadsNeverFailWhileForkedWritersWrite) {
    ASSERT_TRUE(WriteStoreText(kUser, "TargetUser", "alice").ok());
    int stop[2];
    ASSERT_EQ(::pipe2(stop, O_NONBLOCK), 0);
    auto writer = [&](const StoreSection& section, std::vector<std::string> names) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        ::close(stop[1]);
        int failed = 0;
        char byte;
        for (std::size_t i = 0; ::read(stop[0], &byte, 1) != 0; ++i)
            if (!WriteStoreText(section, "TargetUser", names[i % names.size()]).ok()) ++failed;
        ::_exit(failed == 0 ? 0 : 1);
    };
    const pid_t writers[] = {
        writer(kUser, {"alice", "a much longer name bob"}),
        writer(StoreSection{StoreLife::Volatile, "session", "Other"}, {"x", "yy"}),
    };
    ::close(stop[0]);

    const std::set<std::string> expected{"alice", "a much longer name bob"};
    int failures = 0, unexpected = 0;
    for (int i = 0; i < 500; ++i) {
        Result<std::string> name = ReadStoreText(kUser, "TargetUser");
        if (!name) ++failures;
        else if (!expected.count(name.value())) ++unexpected;
    }
    ::close(stop[1]);
    for (const pid_t child : writers) {
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(unexpected, 0);
    EXPECT_TRUE(StoreSectionExists(kUser).value());
}

// A replacement reaches the disk before the write reports success: the new file is synced,
// then the folder that holds its new name, or a crash could bring back the old file.
TEST_F(SettingsStoreTest, AWriteSyncsTheFileThenItsFolder) {
    ClearSyncs();
    ASSERT_TRUE(WriteStoreText(Server("dev1"), "UsernameHint", "dev1\\Qel").ok());
    struct stat folder {}, file {};
    ASSERT_EQ(::stat((config() + "/tarnlight").c_str(), &folder), 0);
    ASSERT_EQ(::stat(serversFile().c_str(), &file), 0);
    const std::vector<ino_t> synced = SyncedInodes();
    const auto fileSync = std::find(synced.begin(), synced.end(), file.st_ino);
    ASSERT_NE(fileSync, synced.end()) << "the new file was not synced";
    EXPECT_NE(std::find(fileSync, synced.end(), folder.st_ino), synced.end())
        << "the folder was not synced after the file";
}

// Two busy copies once lost writes to a lock wait that gave up. Writers in processes of their
// own take turns on one file, and every value each of them wrote is there afterwards.
TEST_F(SettingsStoreTest, WritersInOtherProcessesLoseNothing) {
    constexpr int kWriters = 3;
    constexpr int kWrites = 100;
    auto name = [](int writer, int i) { return "w" + std::to_string(writer) + "_" + std::to_string(i); };
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < kWrites; ++i)
                if (!WriteStoreText(kUser, name(w, i), "x").ok()) ++failed;
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    int missing = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kWrites; ++i)
            if (!ReadStoreText(kUser, name(w, i)).ok()) ++missing;
    EXPECT_EQ(missing, 0);
}

// Every read once went through a scratch copy in the system's temporary folder.
TEST_F(SettingsStoreTest, ReadsAndWritesLeaveTheTemporaryFolderAlone) {
    const std::string tmp = root_ + "/tmp";
    fs::create_directory(tmp);
    env_.set("TMPDIR", tmp);
    ASSERT_TRUE(WriteStoreText(kUser, "TargetUser", "alice").ok());
    EXPECT_EQ(ReadStoreText(kUser, "TargetUser").value(), "alice");
    EXPECT_TRUE(StoreSectionExists(kUser).value());
    EXPECT_TRUE(RemoveStoreValue(kUser, "TargetUser").ok());
    EXPECT_TRUE(fs::is_empty(tmp));
}

// A write once kept only what the program understood. Comments, other sections and values,
// and keys of other forms stay through every change.
TEST_F(SettingsStoreTest, ChangesKeepWhatElseTheFileHolds) {
    fs::create_directories(config() + "/tarnlight");
    std::ofstream(serversFile()) << "# my boards\n[dev1]\nUsernameHint=dev1\\\\me\n"
                                    "Comment[de]=Platine\n\n[lab]\n# keep\nScreenSize=2\n";
    ASSERT_TRUE(WriteStoreText(Server("dev2"), "UsernameHint", "dev2\\x").ok());
    ASSERT_TRUE(RemoveStoreValue(Server("DEV1"), "UsernameHint").ok());
    ASSERT_TRUE(RemoveStoreSection(Server("dev2")).ok());
    EXPECT_EQ(FileText(serversFile()),
              "# my boards\n\n[dev1]\nComment[de]=Platine\n\n[lab]\n# keep\nScreenSize=2\n");
}

// A file that is not a settings file is never written over, whichever change is asked for,
// and its problem names the file and what is wrong in it.
TEST_F(SettingsStoreTest, FileThatIsNotSettingsIsNeverWrittenOver) {
    fs::create_directories(config() + "/tarnlight");
    const std::string text = "UsernameHint=dev1\\me\n[dev1]\nUsernameHint=x\n";
    std::ofstream(serversFile()) << text;

    const int code = ReadStoreText(Server("dev1"), "UsernameHint").error();
    EXPECT_NE(code, 0);
    EXPECT_NE(code, errors::kNotFound);
    EXPECT_EQ(StoreSectionExists(Server("dev1")).error(), code);
    EXPECT_EQ(WriteStoreText(Server("dev1"), "UsernameHint", "y").error(), code);
    EXPECT_EQ(RemoveStoreValue(Server("dev1"), "UsernameHint").error(), code);
    EXPECT_EQ(RemoveStoreSection(Server("dev1")).error(), code);
    EXPECT_EQ(FileText(serversFile()), text);

    const StoreProblem problem = DescribeStoreProblem(Server("dev1"), code);
    EXPECT_EQ(problem.place, serversFile());
    EXPECT_EQ(problem.reason, "Key file does not start with a group");
}

pid_t GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Temporaries of a killed writer once stayed for ever. The next write clears those of our
// naming whose writer is gone or that are over a minute old, and nothing else.
TEST_F(SettingsStoreTest, NextWriteClearsStaleTemporariesOnly) {
    const std::string folder = runtime() + "/tarnlight";
    fs::create_directories(folder);
    const std::string dead = "session.ini.tmp-" + std::to_string(GonePid()) + "-abcdefgh";
    const std::string old = "session.ini.tmp-" + std::to_string(::getpid()) + "-oldoldol";
    const std::string live = "session.ini.tmp-1-livelive";  // pid 1 always runs
    const std::string linkName = "session.ini.tmp-" + std::to_string(GonePid()) + "-linklink";
    const std::string outside = root_ + "/outside.txt";
    for (const std::string& name : {dead, old, live, std::string("notes.tmp-x")})
        std::ofstream(folder + "/" + name) << "partial";
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, folder + "/" + linkName);
    fs::last_write_time(folder + "/" + old, fs::file_time_type::clock::now() - std::chrono::minutes(2));

    ASSERT_TRUE(WriteStoreText(kUser, "TargetUser", "alice").ok());

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{"session.ini", live, "notes.tmp-x"}));
    EXPECT_EQ(FileText(outside), "keep");
}

// Without XDG_RUNTIME_DIR the volatile life goes where Qt's own fallback is, private to us.
TEST_F(SettingsStoreTest, VolatileFallsBackToAPrivateRuntimeFolder) {
    env_.unset("XDG_RUNTIME_DIR");
    env_.set("TMPDIR", root_);
    const std::string user = ::getpwuid(::geteuid())->pw_name;
    const std::string fallback = root_ + "/runtime-" + user;

    ASSERT_TRUE(WriteStoreText(kUser, "TargetUser", "alice").ok());
    EXPECT_EQ(FileText(fallback + "/tarnlight/session.ini"), "[Tarnlight]\nTargetUser=alice\n");
    EXPECT_EQ(fs::status(fallback).permissions(), fs::perms::owner_all);

    // A fallback that is not a real folder of ours is not used.
    fs::remove_all(fallback);
    fs::create_directories(root_ + "/theirs");
    fs::create_directory_symlink(root_ + "/theirs", fallback);
    EXPECT_FALSE(WriteStoreText(kUser, "TargetUser", "alice").ok());
    EXPECT_TRUE(fs::is_empty(root_ + "/theirs"));
}

}  // namespace
