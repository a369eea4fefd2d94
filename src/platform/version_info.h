#pragma once
// The version block of an executable (its fixed part), read back from the file by path: a
// version resource. Windows only; a Linux build carries its version as a build constant
// (ui/program_version.h).

#include "platform/result.h"

#include <cstdint>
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

// The fixed part of the version block of the executable at path. Fails with the system's code
// when the file cannot be read, errors::kNotFound when it has no block (or is no executable
// of this system's format). Never trusts the file's offsets.
Result<FixedFileInfo> ReadFixedFileInfo(const std::string& path);

// The full path of the running executable; empty when the system does not tell.
std::string ModuleFileName();

}  // namespace platform
