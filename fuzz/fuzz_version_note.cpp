// Any file: the version reader never trusts an offset it has not checked.
#include "platform/posix/elf_version_note.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    (void)platform::FindVersionNote(file);
    return 0;
}
