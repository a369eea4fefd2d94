#pragma once
// tarnlight's command line: --broker URL, which wins over the Broker setting; --help and
// --version are answered on standard output before any window or socket exists, and anything
// else is a usage error. Qt's own arguments (-platform, -style, ...) are not taken either.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string broker;  // empty: the setting's
};

// The exit status when the command line has been answered (0 for --help and --version, 2 with
// the usage on standard error for anything else); nothing when the program should run with
// the options read.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, Options& options);

}  // namespace app
