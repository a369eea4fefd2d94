#include "platform/posix/store_file.h"

#include "platform/posix/system_calls.h"
#include "platform/posix/whole_file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

namespace platform {

namespace {

const std::string kTempMarker = ".tmp-";

std::string RandomSuffix() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string out(8, ' ');
    for (char& c : out) c = kLetters[pick(generator)];
    return out;
}

struct Temporary {
    UniqueFd file;
    std::string name;
};

Result<Temporary> CreateTemporary(int folder, const std::string& target, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            target + kTempMarker + std::to_string(::getpid()) + "-" + RandomSuffix();
        UniqueFd file(::openat(folder, name.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.valid()) return Temporary{std::move(file), std::move(name)};
        if (errno != EEXIST) return Error{errno};
    }
    return Error{EEXIST};
}

// The writer's pid of a temporary of our naming, or 0 for any other name.
pid_t TemporaryOwner(const std::string& name) {
    const std::size_t marker = name.rfind(kTempMarker);
    if (marker == std::string::npos || marker == 0) return 0;
    const std::size_t start = marker + kTempMarker.size();
    const std::size_t dash = name.find('-', start);
    if (dash == std::string::npos || dash == start || name.size() - dash - 1 != 8) return 0;
    pid_t pid = 0;
    for (std::size_t i = start; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 99999999) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

Result<std::string> ReadStoreFile(int folder, const std::string& name, std::size_t maxSize) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
    UniqueFd file(::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) return Error{errno};
    struct stat st{};
    if (::fstat(file.get(), &st) != 0) return Error{errno};
    if (!S_ISREG(st.st_mode)) return Error{EINVAL};
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize) return Error{EFBIG};
    return ReadWhole(file.get(), maxSize);
}

Status ReplaceStoreFile(int folder, const std::string& name, const std::string& contents,
                        mode_t mode, bool exactMode) {
    Result<Temporary> temp = CreateTemporary(folder, name, mode);
    if (!temp) return Error{temp.error()};
    int rc = WriteWhole(temp.value().file.get(), contents).error();
    if (rc == 0 && exactMode && ::fchmod(temp.value().file.get(), mode) != 0) rc = errno;
    if (rc == 0 && ::fsync(temp.value().file.get()) != 0) rc = errno;
    // Closed by hand: a late write error can surface only here.
    if (::close(temp.value().file.release()) != 0 && rc == 0) rc = errno;
    if (rc == 0 && ::renameat(folder, temp.value().name.c_str(), folder, name.c_str()) != 0)
        rc = errno;
    if (rc != 0) {
        ::unlinkat(folder, temp.value().name.c_str(), 0);
        return Error{rc};
    }
    // The rename itself must reach the disk, or a crash can bring back the old file.
    if (::fsync(folder) != 0) return Error{errno};
    return {};
}

Status RemoveStoreFile(int folder, const std::string& name) {
    if (::unlinkat(folder, name.c_str(), 0) != 0) return Error{errno};
    if (::fsync(folder) != 0) return Error{errno};
    return {};
}

void RemoveStaleTemporaries(int folder, std::chrono::seconds maxAge) {
    // A folder stream of its own: readdir moves the offset of the descriptor it reads.
    UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.valid()) return;
    DIR* dir = ::fdopendir(listing.get());
    if (!dir) return;
    std::vector<std::string> stale;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const pid_t owner = TemporaryOwner(name);
        if (owner == 0) continue;
        struct stat st{};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        const bool old = now - st.st_mtime > maxAge.count();
        if (old || (owner != ::getpid() && ProcessGone(owner))) stale.push_back(name);
    }
    ::closedir(dir);  // closes the listing's descriptor too
    (void)listing.release();
    // unlinkat without AT_REMOVEDIR never follows a symlink and never removes a folder.
    for (const std::string& name : stale) ::unlinkat(folder, name.c_str(), 0);
}

Result<UniqueFd> LockStoreFolder(int folder) {
    UniqueFd lock(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!lock.valid()) return Error{errno};
    // Waits its turn however long another writer takes: a bounded wait that gave up lost
    // writes of two busy copies. Only our own writers hold it, each for one small file write.
    while (Sys().flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR) return Error{errno};
    return lock;
}

}  // namespace platform
