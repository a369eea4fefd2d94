#pragma once
// Starting programs. A start is described as data: the program, its arguments, whether it runs
// in a terminal (a console window) of its own and that window's title, size and place, and
// whether it is waited for. Each backend finds the program, starts it and reports; every value
// stays one argument, and nothing is run through a shell. Which client program runs for a
// board is the client table's (sessions/client_table.h).

#include "platform/result.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A point in time after which a start that waits for an answer gives up.
using Deadline = std::chrono::steady_clock::time_point;

struct ConsoleSize {
    int columns = 0;
    int rows = 0;
};

struct ScreenPosition {
    int x = 0;  // pixels from the screen's left edge
    int y = 0;  // pixels from its top
};

// The window a console client runs in (sessions' launch profile).
struct ConsoleWindow {
    bool own = false;                        // a console client gets a new window, shown at once
    std::string title;                       // empty: the command that runs
    std::optional<ConsoleSize> size;         // none: the window's usual size
    std::optional<ScreenPosition> position;  // its upper left corner; none: the desktop's choice
};

// What a start did. The command is the one this system really ran (or would have run), as a
// user would type it at this system's shell: "telnet 192.168.1.20"; empty when no program
// runs (a clean-up the backend does itself), or the command that shows the same where the
// system answers for the program (Windows' connection test: "net use"). A failed start
// carries its code (error_codes.h: kNotFound for a missing program, kInvalidArgument for a
// refused value) and a few words a user can act on.
struct StartReport {
    Status status;        // ok once started
    std::string command;
    std::string reason;   // empty when started
    int exitStatus = 0;   // a waited start's: 0 for success, 128 + n for a program killed by n

    bool started() const { return status.ok(); }
    int error() const { return status.error(); }
};

// A program to start: found (on the PATH, or beside the running program for one of ours),
// started, never through a shell, every argument one argument as given; in a terminal (a
// console window) of its own or not. A program of the user's choice (an action of their own)
// gives the first four; a client start made from the client table gives the rest as well.
struct ProgramStart {
    std::string program;                 // a name looked up on the PATH, or a path
    std::vector<std::string> arguments;  // after the program's name
    bool inTerminal = false;
    std::string title;                   // the terminal window's; empty: the command
    // The terminal's size and place; where a start can also place a windowed program's first
    // window (Win32), the place and the showing apply to that window too.
    std::optional<ConsoleSize> size{};         // none: its usual size
    std::optional<ScreenPosition> position{};  // its upper left corner; none: the desktop's choice
    // Waited: returns once the program has ended, the window's events flowing meanwhile, with
    // its exit status. Waited and not in a terminal, it runs hidden.
    bool waited = false;
    bool ours = false;        // one of this system's programs: looked for beside the running
                              // program first, then on the PATH
    std::string installHint{};  // what brings the program, for a missing one (Linux: a
                                // Debian package; Windows: the feature to add, and where);
                                // empty: none is known
    // Arguments that the command shows in quotation marks where none would be needed, as the
    // program's users write them ("net use "\\dev1" ..."); the Windows command line only.
    std::vector<std::size_t> quotedArguments{};
    // Starts also once the program is ending: the exit's clean-up.
    bool whileEnding = false;
    // Called once the program has been found, just before it starts.
    std::function<void()> beforeStart{};
    // Not waited: the program's standard output and error, collected while it runs (the first
    // 64 KiB; all of it goes on to this program's standard error) and handed over on the
    // user-interface thread once the program has ended. Linux only: elsewhere never called.
    std::function<void(const std::string& output)> onEndedWithOutput{};
};
// The report's command is the program with its arguments as a user would type them at this
// system's shell; a failure says why (a missing program: errors::kNotFound, with what to
// install when the start names it; a refused value: errors::kInvalidArgument). Not waited, it
// returns at once; afterwards the program is not this process's child, and nothing of it is
// held but, for onEndedWithOutput, the reading end of its output until it ends. A failure
// happens before any window opens. Once the program is ending (program_end.h) a start fails
// with errors::kCancelled, and a waited start in progress is given up with that code.
StartReport StartProgram(const ProgramStart& start);

// The command a start's report shows, for a start that is refused before it reaches
// StartProgram: the same text StartProgram would report.
std::string ProgramCommand(const ProgramStart& start);

}  // namespace platform
