#pragma once
// The version block as an ELF executable carries it: a note in a section of its own that
// ReadFixedFileInfo (version_info.h) finds again. For ELF targets only; a Windows build keeps
// its version block in a resource instead.

#include "platform/version_info.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// The note: standard ELF note header, then the fixed part, then the string entries as
// "Key\0Value\0" pairs up to a final extra zero. Define exactly one per executable with
// TARNLIGHT_VERSION_BLOCK so the reader finds it in its own section.
template <std::size_t StringBytes>
struct VersionNote {
    std::uint32_t nameSize = 8;  // "VERSION" and its zero
    std::uint32_t descSize = sizeof(FixedFileInfo) + StringBytes;
    std::uint32_t type = 1;
    char name[8] = {'V', 'E', 'R', 'S', 'I', 'O', 'N', '\0'};
    FixedFileInfo fixed;
    char strings[StringBytes];
};

// An allocated note section survives strip and link-time optimisation.
#define TARNLIGHT_VERSION_BLOCK \
    __attribute__((section(".note.tarnlight.version"), used, aligned(4)))

}  // namespace platform
