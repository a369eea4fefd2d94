// The program's own files in the persistent store's folder (store_folder.h), reached relative
// to the held folder and replaced as the store's files are (store_file.h): a temporary
// beside the file, synced, renamed over it, the folder synced. Writers of the folder take
// turns through its lock, so the next one also clears what a killed writer left.

#include "platform/data_file.h"

#include "platform/error_codes.h"
#include "platform/posix/store_file.h"
#include "platform/posix/store_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

// Nothing may lead out of the folder or look like a hidden file or a temporary.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\0') return false;
    return true;
}

// "<name>.damaged-20261217-042930" in UTC, then "-2", "-3"... when that is taken.
std::string AsideName(const std::string& name, int attempt) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string aside = name + ".damaged-" + stamp;
    if (attempt > 1) aside += "-" + std::to_string(attempt);
    return aside;
}

// Renames without replacing anything; where the file system cannot, a link and an unlink do
// the same (for a moment the file has both names, which a crash leaves harmlessly).
int RenameNoReplace(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
    if (::unlinkat(folder, from.c_str(), 0) != 0) return errno;
    return 0;
}

// A symlink the user chose is written through: the file it names is replaced.
std::string ResolvedPath(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

Result<std::string> ReadDataFile(const std::string& name, std::size_t maxSize) {
    if (!IsPlainName(name)) return Error{errors::kInvalidArgument};
    Result<UniqueFd> folder = OpenStoreFolder(StoreLife::Persistent, false);
    if (!folder) return Error{folder.error()};
    return ReadStoreFile(folder.value().get(), name, maxSize);
}

Status ReplaceDataFile(const std::string& name, const std::string& text) {
    if (!IsPlainName(name)) return Error{errors::kInvalidArgument};
    Result<UniqueFd> folder = OpenStoreFolder(StoreLife::Persistent, true);
    if (!folder) return Error{folder.error()};
    const int dir = folder.value().get();
    Result<UniqueFd> lock = LockStoreFolder(dir);
    if (!lock) return Error{lock.error()};
    RemoveStaleTemporaries(dir);
    return ReplaceStoreFile(dir, name, text);
}

Result<std::string> SetDataFileAside(const std::string& name) {
    if (!IsPlainName(name)) return Error{errors::kInvalidArgument};
    Result<UniqueFd> folder = OpenStoreFolder(StoreLife::Persistent, false);
    if (!folder) return Error{folder.error()};
    const int dir = folder.value().get();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const std::string aside = AsideName(name, attempt);
        const int rc = RenameNoReplace(dir, name, aside);
        if (rc == EEXIST) continue;
        if (rc != 0) return Error{rc};
        if (::fsync(dir) != 0) return Error{errno};
        return DataFilePath(aside);
    }
    return Error{EEXIST};
}

std::string DataFilePath(const std::string& name) {
    return StoreFolderPath(StoreLife::Persistent) + "/" + name;
}

Result<std::string> ReadFileAt(const std::string& path, std::size_t maxSize) {
    return ReadStoreFile(AT_FDCWD, ResolvedPath(path), maxSize);
}

Status ReplaceFileAt(const std::string& path, const std::string& text) {
    const std::string target = ResolvedPath(path);
    const std::size_t slash = target.rfind('/');
    const std::string folderPath =
        slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return Error{EISDIR};
    UniqueFd folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return Error{errno};
    // One that is there keeps its mode; a new one is made as the user's other files are (the
    // umask decides).
    struct stat st{};
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        return ReplaceStoreFile(folder.get(), name, text, st.st_mode & 07777, true);
    return ReplaceStoreFile(folder.get(), name, text, 0666);
}

}  // namespace platform
