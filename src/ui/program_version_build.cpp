// The version is the project's, given by CMake to this file alone.

#include "ui/program_version.h"

#ifndef TARNLIGHT_VERSION_TEXT
#error "TARNLIGHT_VERSION_TEXT must come from the build"
#endif

namespace ui {

std::string ProgramVersionText() { return TARNLIGHT_VERSION_TEXT; }

}  // namespace ui
