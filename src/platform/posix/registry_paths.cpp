/*
 * Works out where the store's trees, keys and values lie, from the environment, the user database
 * and the names given. A caller joins a root from StoreRoot with the text from KeyRelativePath and
 * then a file name from ValueFileName; the last two never touch the disk. Folders are made only
 * when creation is asked for, though the volatile fallback is also checked, and if need be
 * tightened, on a plain lookup.
 */
#include "platform/posix/registry_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

const char* kStoreFolder = "tarnlight";

// An environment value that names an absolute folder, else empty.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // A relative value counts as unset, since the store would otherwise move with the current
    // folder.
    if (!value || value[0] != '/') return {};
    return value;
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are tested. The strings lie in
    // buffer, and the return copies them out before it goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string UserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && found->pw_name[0] != '\0')
        return found->pw_name;
    // The number still keeps the fallback folders of different users apart.
    return std::to_string(geteuid());
}

int MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return 0;
    return errno;
}

// Creates every missing folder of an absolute path.
int MakeFolders(const std::string& path) {
    // The search starts at 1 to skip the leading slash: "/a/b/c" makes "/a" and "/a/b" here, and
    // the whole path after the loop.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (int rc = MakeFolder(path.substr(0, slash))) return rc;
    }
    return MakeFolder(path);
}

// The fallback sits in a folder that every user may write, so an existing one is only used
// when it is a real folder of ours that nobody else can enter.
int CheckPrivateFolder(const std::string& path) {
    // lstat does not follow a link, so a link under this name is refused as ENOTDIR.
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (st.st_uid != geteuid()) return EACCES;
    // Ownership is settled before the mode is changed. A folder of ours with 0755 is tightened to
    // 0700 rather than refused.
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) return errno;
    return 0;
}

int RuntimeFolder(bool create, std::string* folder) {
    std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        *folder = runtime;
        return 0;
    }
    std::string tmp = AbsoluteEnv("TMPDIR");
    if (tmp.empty()) tmp = "/tmp";
    *folder = tmp + "/runtime-" + UserName();
    // An existing entry is no error yet, because CheckPrivateFolder decides whether it may be
    // used.
    if (create && ::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) return errno;
    int rc = CheckPrivateFolder(*folder);
    // On a lookup a missing folder is fine: the path is still returned, and the key beneath it is
    // simply not found.
    return (rc == ENOENT && !create) ? 0 : rc;
}

// The empty name passes, as values need it; KeyRelativePath tests for it separately. A NUL would
// cut the path short in the system calls.
bool IsValidName(const std::string& name) {
    if (name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string Folded(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace

int StoreRoot(StoreTree tree, bool create, std::string* root) {
    std::string base;
    if (tree == StoreTree::Volatile) {
        if (int rc = RuntimeFolder(create, &base)) return rc;
    } else {
        base = AbsoluteEnv("XDG_CONFIG_HOME");
        if (base.empty()) {
            std::string home = HomeFolder();
            if (home.empty()) return ENOENT;
            base = home + "/.config";
        }
    }
    *root = base + "/" + kStoreFolder;
    return create ? MakeFolders(*root) : 0;
}

int KeyRelativePath(const std::string& subKey, std::string* relative) {
    relative->clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t end = subKey.find('\\', start);
        // "Soft\App" gives "k.soft", then "k.soft/k.app". A leading, trailing or doubled backslash
        // yields an empty name and so EINVAL, with the parts done so far left in relative.
        std::string name = subKey.substr(start, end == std::string::npos ? end : end - start);
        if (name.empty() || !IsValidName(name)) return EINVAL;
        if (!relative->empty()) relative->push_back('/');
        *relative += "k." + Folded(name);
        if (end == std::string::npos) return 0;
        start = end + 1;
    }
}

int ValueFileName(const std::string& valueName, std::string* fileName) {
    if (!IsValidName(valueName)) return EINVAL;
    *fileName = "v." + Folded(valueName);
    return 0;
}

}  // namespace platform
