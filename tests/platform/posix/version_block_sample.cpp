// A program whose only purpose is to carry a version block of known numbers.

#include "platform/elf_version_block.h"

namespace {
constexpr char kStrings[] = "FileVersion\0" "7.3.9.1\0";
}

TARNLIGHT_VERSION_BLOCK const platform::VersionNote<sizeof kStrings + 1> sampleVersion = [] {
    platform::VersionNote<sizeof kStrings + 1> note{};
    note.fixed.fileVersionMS = 7 << 16 | 3;
    note.fixed.fileVersionLS = 9 << 16 | 1;
    for (std::size_t i = 0; i < sizeof kStrings; ++i) note.strings[i] = kStrings[i];
    return note;
}();

int main() { return 0; }
