#include "platform/posix/store_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

const char* const kStoreFolder = "tarnlight";

// An environment value that names an absolute folder, else empty.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

const passwd* OwnEntry(std::vector<char>& buffer, passwd& entry) {
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0) return nullptr;
    return found;
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    const passwd* found = OwnEntry(buffer, entry);
    if (found && found->pw_dir && found->pw_dir[0] == '/') return found->pw_dir;
    return {};
}

std::string UserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    const passwd* found = OwnEntry(buffer, entry);
    if (found && found->pw_name && found->pw_name[0] != '\0') return found->pw_name;
    return std::to_string(geteuid());
}

int MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return 0;
    return errno;
}

// Creates every missing folder of an absolute path.
int MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (int rc = MakeFolder(path.substr(0, slash))) return rc;
    }
    return MakeFolder(path);
}

// The fallback sits in a folder that every user may write, so an existing one is only used
// when it is a real folder of ours that nobody else can enter.
int CheckPrivateFolder(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (st.st_uid != geteuid()) return EACCES;
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) return errno;
    return 0;
}

// Without XDG_RUNTIME_DIR, Qt's own fallback: a folder of ours under the temporary folder.
std::string FallbackRuntimeFolder() {
    std::string tmp = AbsoluteEnv("TMPDIR");
    if (tmp.empty()) tmp = "/tmp";
    return tmp + "/runtime-" + UserName();
}

Result<std::string> RuntimeFolder(bool create) {
    std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (!runtime.empty()) return runtime;
    const std::string folder = FallbackRuntimeFolder();
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Error{errno};
    if (int rc = CheckPrivateFolder(folder)) return Error{rc};
    return folder;
}

Result<std::string> LifeBase(StoreLife life, bool create) {
    if (life == StoreLife::Volatile) return RuntimeFolder(create);
    std::string base = AbsoluteEnv("XDG_CONFIG_HOME");
    if (!base.empty()) return base;
    const std::string home = HomeFolder();
    if (home.empty()) return Error{ENOENT};
    return home + "/.config";
}

Result<std::string> StoreRoot(StoreLife life, bool create) {
    Result<std::string> base = LifeBase(life, create);
    if (!base) return base;
    return base.value() + "/" + kStoreFolder;
}

}  // namespace

Result<UniqueFd> OpenStoreFolder(StoreLife life, bool create) {
    Result<std::string> root = StoreRoot(life, create);
    if (!root) return Error{root.error()};
    if (create) {
        if (int rc = MakeFolders(root.value())) return Error{rc};
    }
    UniqueFd folder(
        ::open(root.value().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) return Error{errno};
    return folder;
}

std::string StoreFolderPath(StoreLife life) {
    // The fallback's path even when it is not a folder that may be used.
    if (life == StoreLife::Volatile && AbsoluteEnv("XDG_RUNTIME_DIR").empty())
        return FallbackRuntimeFolder() + "/" + kStoreFolder;
    Result<std::string> root = StoreRoot(life, false);
    return root ? root.value() : std::string("~/.config/") + kStoreFolder;
}

}  // namespace platform
