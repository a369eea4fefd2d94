#pragma once
// tarnlight's command line. The program takes no options; --help and --version are answered
// on standard output before any window or socket exists, and anything else is a usage error.
// Qt's own arguments (-platform, -style, ...) are not taken either.

#include <optional>
#include <string>
#include <vector>

namespace app {

// The exit status when the command line has been answered (0 for --help and --version, 2 with
// the usage on standard error for anything else); nothing when the program should run.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args);

}  // namespace app
