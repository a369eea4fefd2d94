// The executable's version block, compiled into its own ELF note section where
// ReadVersionText finds it. Built into the executable itself (not into a library), from the
// version numbers that CMake's project() gives.

#include "platform/elf_version_block.h"

namespace ui {

#ifndef TARNLIGHT_VERSION_MAJOR
#error "TARNLIGHT_VERSION_MAJOR/MINOR/PATCH/TWEAK must come from the build"
#endif

#define TARNLIGHT_STR2(x) #x
#define TARNLIGHT_STR(x) TARNLIGHT_STR2(x)
#define TARNLIGHT_VERSION_TEXT                                                         \
    TARNLIGHT_STR(TARNLIGHT_VERSION_MAJOR) "." TARNLIGHT_STR(TARNLIGHT_VERSION_MINOR) "." \
    TARNLIGHT_STR(TARNLIGHT_VERSION_PATCH) "." TARNLIGHT_STR(TARNLIGHT_VERSION_TWEAK)

namespace {

// "Key\0Value\0" pairs; the literal's own terminating zero is the final extra zero.
constexpr char kStrings[] =
    "CompanyName\0Orbeck Embedded Systems\0"
    "FileVersion\0" TARNLIGHT_VERSION_TEXT "\0"
    "InternalName\0tarnlight\0"
    "LegalCopyright\0Copyright (C) Orbeck Embedded Systems\0"
    "OriginalFilename\0tarnlight\0"
    "ProductName\0Tarnlight\0"
    "ProductVersion\0" TARNLIGHT_VERSION_TEXT "\0";

constexpr std::uint32_t kVersionMS =
    std::uint32_t{TARNLIGHT_VERSION_MAJOR} << 16 | std::uint32_t{TARNLIGHT_VERSION_MINOR};
constexpr std::uint32_t kVersionLS =
    std::uint32_t{TARNLIGHT_VERSION_PATCH} << 16 | std::uint32_t{TARNLIGHT_VERSION_TWEAK};

constexpr platform::VersionNote<sizeof(kStrings)> MakeVersionNote() {
    platform::VersionNote<sizeof(kStrings)> note{};
    note.fixed.fileVersionMS = kVersionMS;
    note.fixed.fileVersionLS = kVersionLS;
    note.fixed.productVersionMS = kVersionMS;
    note.fixed.productVersionLS = kVersionLS;
    note.fixed.fileFlagsMask = 0x3F;
    note.fixed.fileFlags = 0;
    note.fixed.fileOS = 4;    // the original platform's 32-bit windowing system
    note.fixed.fileType = 1;  // an application
    note.fixed.fileSubtype = 0;
    for (std::size_t i = 0; i < sizeof(kStrings); ++i) note.strings[i] = kStrings[i];
    return note;
}

}  // namespace

// Not static: the note must not be discarded even though nothing refers to it.
extern const platform::VersionNote<sizeof(kStrings)> tarnlightVersionNote;
TARNLIGHT_VERSION_BLOCK const platform::VersionNote<sizeof(kStrings)> tarnlightVersionNote =
    MakeVersionNote();

}  // namespace ui
