#pragma once
// The version block compiled into an executable, and reading it back from a file by path.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FixedFileInfo {
    std::uint32_t signature = 0xFEEF04BD;
    std::uint32_t structVersion = 0x00010000;
    std::uint32_t fileVersionMS = 0;  // major << 16 | minor
    std::uint32_t fileVersionLS = 0;  // build << 16 | revision
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

// The note that carries the block: standard ELF note header, then the fixed part, then the
// string entries as "Key\0Value\0" pairs up to a final extra zero. Define exactly one per
// executable with TARNLIGHT_VERSION_BLOCK so the reader finds it in its own section.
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

// The fixed part of the version block of the executable at path; empty when the file cannot
// be read, is not an ELF file, or has no block. Never trusts the file's offsets.
std::optional<FixedFileInfo> ReadFixedFileInfo(const std::string& path);

// The full path of the running executable.
std::string ModuleFileName();

}  // namespace platform
