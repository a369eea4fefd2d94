// The process interface on Linux: the POSIX backend's pieces (posix/) put together with the
// event loop and D-Bus that only the Qt backend has. A program is found on PATH before anything
// starts, and wrapped in a terminal window when it asks for one. Programs are started with fork
// and exec (spawn.h) rather than posix_spawnp: a started program must not stay our child, and
// only a double fork gives that together with the exec's own error code. Which client runs is
// the client table's (sessions/); the SMB mounts are GVfs's, asked over D-Bus
// (smb_connection_gvfs_qt.cpp). A program whose output is asked for writes into a pipe that the
// event loop reads until the program ends.

#include "platform/process.h"

#include "platform/command_text.h"
#include "platform/error_codes.h"
#include "platform/posix/program_search.h"
#include "platform/posix/spawn.h"
#include "platform/posix/start_report.h"
#include "platform/posix/terminal.h"
#include "platform/program_end.h"
#include "platform/qt/client_output_watch_qt.h"
#include "platform/qt/readable_wait_qt.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// What is spawned: the program found on PATH, inside a terminal when it asks for one. True
// with the request filled; false with the failure.
bool PrepareSpawn(const ProgramStart& start, const std::string& command, SpawnRequest* request,
                  StartFailure* failure) {
    const Result<std::string> path =
        start.ours ? FindOwnProgram(start.program) : FindProgram(start.program);
    if (!path) {
        *failure = {path.error(), start.program, start.installHint};
        return false;
    }
    if (start.inTerminal) {
        const Result<Terminal> terminal = FindTerminal();
        if (!terminal) {
            *failure = {terminal.error(), "a terminal", "xterm"};
            return false;
        }
        const ConsoleWindow window{true, start.title.empty() ? command : start.title, start.size,
                                   start.position};
        request->path = terminal->path;
        request->argv = TerminalArgv(*terminal, window, window.title, *path, start.arguments);
        return true;
    }
    request->path = *path;
    request->argv = {start.program};
    request->argv.insert(request->argv.end(), start.arguments.begin(), start.arguments.end());
    return true;
}

// Started with its output into a pipe whose reading end the event loop keeps until the
// program ends; then onEnded gets what it wrote.
Status SpawnWatched(const SpawnRequest& request,
                    const std::function<void(const std::string&)>& onEnded) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return Error{errno};
    UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
    const Status started = SpawnDetachedWithOutput(request, writeEnd.get());
    writeEnd.reset();  // the program holds the only writing end: its end is the pipe's
    if (!started) return started;
    WatchClientOutput(std::move(readEnd), onEnded);
    return {};
}

// The exit status of a waited start; 0 for one that is not waited for.
Result<int> Spawn(const SpawnRequest& request, const ProgramStart& start) {
    if (start.waited)
        return start.inTerminal ? SpawnAndWait(request, WaitUntilReadable)
                                : SpawnHiddenAndWait(request, WaitUntilReadable);
    const Status started = start.onEndedWithOutput
                               ? SpawnWatched(request, start.onEndedWithOutput)
                               : SpawnDetached(request);
    if (!started) return Error{started.error()};
    return 0;
}

}  // namespace

std::string ProgramCommand(const ProgramStart& start) {
    std::vector<std::string> words{start.program};
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    return CommandText(words);
}

StartReport StartProgram(const ProgramStart& start) {
    std::vector<std::string> words{start.program};
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    const std::string command = ProgramCommand(start);
    // A program's arguments end at their first zero byte: one inside a word would cut it.
    const bool cut = std::any_of(words.begin(), words.end(), [](const std::string& word) {
        return word.find('\0') != std::string::npos;
    });
    if (start.program.empty() || cut) return FailedStart({EINVAL, start.program, start.installHint}, command);
    // Nothing opens once the window is gone.
    if (IsEnding() && !start.whileEnding)
        return FailedStart({errors::kCancelled, start.program, start.installHint}, command);
    SpawnRequest request;
    StartFailure failure;
    if (!PrepareSpawn(start, command, &request, &failure)) return FailedStart(failure, command);
    if (start.beforeStart) start.beforeStart();
    const Result<int> ran = Spawn(request, start);
    if (!ran) return FailedStart({ran.error(), start.program, start.installHint}, command);
    return {{}, command, {}, ran.value()};
}

}  // namespace platform
