#include "platform/version_info.h"

#include "platform/posix/elf_version_note.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

std::optional<FixedFileInfo> ReadFixedFileInfo(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    std::optional<FixedFileInfo> info;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Read only the pieces the parse asks for: executables can be large.
        info = FindVersionNote(std::uint64_t(st.st_size),
                               [fd](std::uint64_t offset, void* out, std::size_t size) {
            auto* bytes = static_cast<char*>(out);
            while (size > 0) {
                const ssize_t n = ::pread(fd, bytes, size, off_t(offset));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return false;  // the file shrank meanwhile
                bytes += n;
                offset += std::uint64_t(n);
                size -= std::size_t(n);
            }
            return true;
        });
    }
    ::close(fd);
    return info;
}

std::string ModuleFileName() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (std::size_t(n) < buffer.size()) return std::string(buffer.data(), std::size_t(n));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
