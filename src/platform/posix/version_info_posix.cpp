/*
 * Reads the version recorded in an executable file and finds the path of the running one. For the
 * version, FindVersionNote asks for byte ranges through a callback, which serves them from the
 * open descriptor.
 */
#include "platform/version_info.h"

#include "platform/error_codes.h"
#include "platform/posix/elf_version_note.h"
#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

Result<FixedFileInfo> ReadFixedFileInfo(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return Error{errno};
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return Error{errno};
    // Opening a directory read-only succeeds, so the type needs its own check.
    if (!S_ISREG(st.st_mode)) return Error{errors::kNotFound};
    // Read only the pieces the parse asks for: executables can be large.
    const std::optional<FixedFileInfo> info =
        FindVersionNote(std::uint64_t(st.st_size), [&fd](std::uint64_t offset, void* out, std::size_t size) {
            auto* bytes = static_cast<char*>(out);
            while (size > 0) {
                // pread may return less than asked, so the loop moves all three values on until
                // the range is filled.
                const ssize_t n = ::pread(fd.get(), bytes, size, off_t(offset));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return false;  // the file shrank meanwhile
                bytes += n;
                offset += std::uint64_t(n);
                size -= std::size_t(n);
            }
            return true;
        });
    if (!info) return Error{errors::kNotFound};
    return *info;
}

std::string ModuleFileName() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path silently and adds no terminator. A result of 256 in a 256-byte
        // buffer may be cut, so it is read again with 512.
        if (std::size_t(n) < buffer.size()) return std::string(buffer.data(), std::size_t(n));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
