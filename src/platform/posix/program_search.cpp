/*
 * Turns a program name into a path by testing candidate files, without starting anything. Both
 * lookups judge a file by the same check, and the one for own programs falls back to the PATH
 * search. The answer holds only for the moment of the check, so a later exec can still fail.
 */
#include "platform/posix/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// 0 when the file may be run, else why not.
int CheckRunnable(const std::string& path) {
    struct stat st{};
    // A PATH entry that is itself a file gives ENOTDIR; it counts as not found, like a missing
    // folder.
    if (::stat(path.c_str(), &st) != 0) return errno == ENOTDIR ? ENOENT : errno;
    // Folders usually carry the execute bit too, so access alone would accept them.
    if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) return EACCES;
    return ::access(path.c_str(), X_OK) == 0 ? 0 : EACCES;
}

// The running program's folder; empty when the system does not tell.
std::string OwnFolder() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string file(path, std::size_t(n));
    return file.substr(0, file.rfind('/'));
}

}  // namespace

Result<std::string> FindProgram(const std::string& name) {
    if (name.empty()) return Error{ENOENT};
    if (name.find('/') != std::string::npos) {
        if (int rc = CheckRunnable(name)) return Error{rc};
        return name;
    }
    const char* env = std::getenv("PATH");
    const std::string search = env ? env : "/usr/local/bin:/usr/bin:/bin";
    // With PATH "/a:/b", a file in /a that may not be run and none in /b give EACCES; a runnable
    // one in /b is still returned.
    int result = ENOENT;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = search.find(':', start);
        const std::string folder = search.substr(start, end == std::string::npos ? end : end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + name;
            const int rc = CheckRunnable(candidate);
            if (rc == 0) return candidate;
            if (rc == EACCES) result = EACCES;  // keep looking, as execvp does
        }
        if (end == std::string::npos) return Error{result};
        start = end + 1;
    }
}

Result<std::string> FindOwnProgram(const std::string& name) {
    const std::string folder = OwnFolder();
    // A name with '/' could lead out of the folder, so it goes straight to FindProgram.
    if (!folder.empty() && name.find('/') == std::string::npos &&
        CheckRunnable(folder + "/" + name) == 0)
        return folder + "/" + name;
    return FindProgram(name);
}

}  // namespace platform
