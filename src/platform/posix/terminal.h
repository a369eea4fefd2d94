#pragma once
// The terminal window a console program runs in: Debian's x-terminal-emulator, else xterm.
// Every such terminal takes "-T title" and "-e program args..."; only xterm and its wrappers
// take "-geometry", so the position and size are given to those alone.

#include "platform/process.h"

#include <string>
#include <vector>

namespace platform {

struct Terminal {
    std::string path;            // found on PATH
    bool takesGeometry = false;  // xterm, or x-terminal-emulator resolving to xterm or a wrapper
};

// 0 with the terminal; ENOENT when neither is on PATH.
int FindTerminal(Terminal* terminal);

// The terminal's full argv (its own path first) that runs the program with its arguments.
std::vector<std::string> TerminalArgv(const Terminal& terminal, const StartupInfo& startup,
                                      const std::string& programPath,
                                      const std::vector<std::string>& args);

}  // namespace platform
