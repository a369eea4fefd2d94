#pragma once
// The running program's version as the title shows it: its first two numbers ("1.4").
// Where it comes from is the build's choice (CMake picks the file): the project's version,
// compiled in, on Linux (program_version_build.cpp); the version block of the running
// executable on Windows (program_version_block.cpp), empty when it has none.

#include <string>

namespace ui {

std::string ProgramVersionText();

}  // namespace ui
