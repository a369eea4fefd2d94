/*
 * Reads a whole file into memory, but only once the open descriptor has proved to be a regular
 * file of the effective user, closed to group and others, and within the caller's limit. Each
 * refusal puts a sentence for the user into the reason string and returns no value; success leaves
 * that string untouched. An empty file is a success with empty content.
 */
#include "platform/private_file.h"

#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<std::string> ReadPrivateFile(const std::string& path, std::string& why,
                                           std::size_t maxBytes) {
    // O_NOFOLLOW: a link could point anywhere, and the checks below are of the file opened.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd) {
        // Under O_NOFOLLOW this is the error for a link as the last part of the path; links among
        // its folders are still followed.
        why = errno == ELOOP ? path + " is a symbolic link; give the file itself"
                             : "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        why = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // O_NONBLOCK lets a FIFO without a writer open at once instead of waiting, so it gets as far
    // as this test and is refused.
    if (!S_ISREG(status.st_mode)) {
        why = path + " is not a regular file";
        return std::nullopt;
    }
    if (status.st_uid != ::geteuid()) {
        why = path + " belongs to another user";
        return std::nullopt;
    }
    // Mode 0640 leaves 040 under the mask and is refused; 0600 leaves 0 and passes.
    if ((status.st_mode & 077) != 0) {
        why = path + " can be read or written by others; make it private (chmod 600)";
        return std::nullopt;
    }
    if (static_cast<std::size_t>(status.st_size) > maxBytes) {
        why = path + " is too large";
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = "cannot read " + path + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
        // The test follows each append, so content never exceeds the limit by more than one
        // buffer.
        if (content.size() > maxBytes) {  // grew since fstat
            why = path + " is too large";
            return std::nullopt;
        }
    }
    return content;
}

}  // namespace platform
