#include "platform/posix/terminal.h"

#include "platform/posix/program_search.h"

#include <climits>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

bool IsXtermLike(const std::string& path) {
    std::string resolved = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        resolved = real;
        std::free(real);
    }
    const std::string_view name = std::string_view(resolved).substr(resolved.rfind('/') + 1);
    return name == "xterm" || name == "lxterm" || name == "uxterm";
}

}  // namespace

int FindTerminal(Terminal* terminal) {
    std::string path;
    if (FindProgram("x-terminal-emulator", &path) == 0) {
        *terminal = {path, IsXtermLike(path)};
        return 0;
    }
    if (FindProgram("xterm", &path) == 0) {
        *terminal = {path, true};
        return 0;
    }
    return ENOENT;
}

std::vector<std::string> TerminalArgv(const Terminal& terminal, const StartupInfo& startup,
                                      const std::string& programPath,
                                      const std::vector<std::string>& args) {
    std::vector<std::string> argv{terminal.path};
    if (!startup.title.empty()) argv.insert(argv.end(), {"-T", startup.title});
    if (terminal.takesGeometry) {
        // X geometry: COLSxROWS, then +X+Y; either part may stand alone.
        std::string geometry;
        if (startup.flags & STARTF_USESIZE)
            geometry = std::to_string(startup.xSize) + "x" + std::to_string(startup.ySize);
        if (startup.flags & STARTF_USEPOSITION)
            geometry += "+" + std::to_string(startup.x) + "+" + std::to_string(startup.y);
        if (!geometry.empty()) argv.insert(argv.end(), {"-geometry", geometry});
    }
    argv.push_back("-e");
    argv.push_back(programPath);
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace platform
