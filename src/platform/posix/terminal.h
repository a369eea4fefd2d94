#pragma once
// The terminal window a console program runs in: the user's $TERMINAL when set, else Debian's
// x-terminal-emulator, else xterm. Every one of them takes "-e program args..."; "-T title"
// goes to those known to take it, and "-geometry" to xterm and its wrappers alone. The program
// runs under a small fixed script that keeps the window open after a failure, so the user can
// read how the program ended; a program that succeeds closes its window as before.

#include "platform/process.h"

#include <string>
#include <vector>

namespace platform {

struct Terminal {
    std::string path;            // found on PATH
    bool takesTitle = false;
    bool takesGeometry = false;  // xterm, or a name resolving to xterm or a wrapper of it
};

// The terminal; fails with ENOENT when none is on PATH.
Result<Terminal> FindTerminal();

// The terminal's full argv (its own path first) that runs the program with its arguments,
// titled with the given title and placed and sized as the window asks where it can be.
std::vector<std::string> TerminalArgv(const Terminal& terminal, const ConsoleWindow& window,
                                      const std::string& title, const std::string& programPath,
                                      const std::vector<std::string>& args);

}  // namespace platform
