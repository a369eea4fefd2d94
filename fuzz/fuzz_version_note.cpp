// Any file: the version reader never asks for bytes outside the file (every offset and size
// it reads is checked first), and a block it returns carries the signature.
#include "platform/posix/elf_version_note.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized copy, so a read past the end is caught by ASan as well.
    const std::vector<std::uint8_t> file(data, data + size);
    const auto read = [&file](std::uint64_t offset, void* out, std::size_t count) {
        if (offset > file.size() || count > file.size() - offset) std::abort();
        if (count > 0) std::memcpy(out, file.data() + offset, count);
        return true;
    };
    const auto info = platform::FindVersionNote(file.size(), read);
    if (info && info->signature != 0xFEEF04BD) std::abort();
    if (platform::FindVersionNote(file).has_value() != info.has_value()) std::abort();
    return 0;
}
