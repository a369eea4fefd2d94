#include "platform/posix/terminal.h"

#include "platform/posix/program_search.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace platform {

namespace {

// Runs "$@"; after a failure it says how the program ended and waits for one key. The words
// arrive as positional parameters, never as script text. A status past 128 is a signal only
// when it names one: ssh's own 255 is a status.
constexpr const char* kKeepOpenScript =
    "\"$@\"; status=$?\n"
    "[ \"$status\" -eq 0 ] && exit 0\n"
    "how=\"ended with status $status\"\n"
    "if [ \"$status\" -gt 128 ] && signal=$(kill -l \"$status\" 2>/dev/null); then\n"
    "  how=\"was ended by signal $signal\"; fi\n"
    "printf '\\n%s %s. Press any key to close this window.' \"${1##*/}\" \"$how\"\n"
    "/bin/stty -icanon -echo min 1 2>/dev/null\n"
    "/bin/dd bs=1 count=1 >/dev/null 2>&1\n"
    "exit \"$status\"\n";

std::string ResolvedName(const std::string& path) {
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    const std::unique_ptr<char, Free> real(::realpath(path.c_str(), nullptr));
    const std::string resolved = real ? std::string(real.get()) : path;
    return resolved.substr(resolved.rfind('/') + 1);
}

bool IsXtermLike(std::string_view name) {
    return name == "xterm" || name == "lxterm" || name == "uxterm";
}

bool TakesTitle(std::string_view name) {
    return IsXtermLike(name) || name == "urxvt" || name == "rxvt" || name == "rxvt-unicode" ||
           name == "alacritty" || name == "x-terminal-emulator";
}

Terminal Described(const std::string& path, bool takesTitle) {
    const std::string name = ResolvedName(path);
    return {path, takesTitle || TakesTitle(name), IsXtermLike(name)};
}

}  // namespace

Result<Terminal> FindTerminal() {
    const char* own = std::getenv("TERMINAL");
    if (own && *own)
        if (const Result<std::string> path = FindProgram(own)) return Described(*path, false);
    // Debian promises -T and -e for every alternative behind this name.
    if (const Result<std::string> path = FindProgram("x-terminal-emulator"))
        return Described(*path, true);
    if (const Result<std::string> path = FindProgram("xterm")) return Described(*path, true);
    return Error{ENOENT};
}

std::vector<std::string> TerminalArgv(const Terminal& terminal, const ConsoleWindow& window,
                                      const std::string& title, const std::string& programPath,
                                      const std::vector<std::string>& args) {
    std::vector<std::string> argv{terminal.path};
    if (terminal.takesTitle && !title.empty()) argv.insert(argv.end(), {"-T", title});
    if (terminal.takesGeometry) {
        // X geometry: COLSxROWS, then +X+Y; either part may stand alone.
        std::string geometry;
        if (window.size)
            geometry = std::to_string(window.size->columns) + "x" + std::to_string(window.size->rows);
        if (window.position)
            geometry += "+" + std::to_string(window.position->x) + "+" + std::to_string(window.position->y);
        if (!geometry.empty()) argv.insert(argv.end(), {"-geometry", geometry});
    }
    argv.insert(argv.end(), {"-e", "/bin/sh", "-c", kKeepOpenScript, "sh", programPath});
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace platform
