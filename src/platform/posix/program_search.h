#pragma once
// Finds a program on PATH the way the exec family does, but before anything is started, so
// that a missing client is reported with its code instead of a terminal showing an error.

#include "platform/result.h"

#include <string>

namespace platform {

// The program's path; fails with ENOENT when no folder of PATH holds it, EACCES when the
// only files found may not be run. A name holding '/' is taken as a path. Empty parts of PATH
// (the current folder, by an old convention) are not searched.
Result<std::string> FindProgram(const std::string& name);

// One of this system's programs: the file of that name in the running program's folder when
// it may be run there, else the program found on PATH.
Result<std::string> FindOwnProgram(const std::string& name);

}  // namespace platform
