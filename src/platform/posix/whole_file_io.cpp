/*
 * Moves whole texts through a descriptor the caller keeps open, repeating each call until the end
 * of input or the last byte.
 */
#include "platform/posix/whole_file_io.h"

#include "platform/posix/system_calls.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

Result<std::string> ReadWhole(int fd, std::size_t maxSize) {
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = Sys().read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Error{errno};
        if (n == 0) return text;
        text.append(chunk, static_cast<std::size_t>(n));
        // Checked after the append: exactly maxSize bytes pass, and text may briefly exceed the
        // limit by one chunk.
        if (text.size() > maxSize) return Error{EFBIG};
    }
}

Status WriteWhole(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = Sys().write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Error{errno};
        // If 4 of 10 bytes were taken, the next write starts at offset 4 with 6 left.
        done += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace platform
