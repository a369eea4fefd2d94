// The process interface on Linux: the POSIX backend's pieces (posix/) put together with the
// event loop and D-Bus that only the Qt backend has. A start is made into this system's client
// and its arguments (client_command.h), the client found on PATH before anything starts, and a
// console client wrapped in a terminal window when a console of its own is asked for. Programs
// are started with fork and exec (spawn.h) rather than posix_spawnp: a started program must
// not stay our child, and only a double fork gives that together with the exec's own error
// code. The SMB clean-up runs no program: GVfs is asked over D-Bus (smb_connection_gvfs_qt.h). A remote
// desktop client that asked for a certificate watch writes into a pipe that the event loop
// reads: xfreerdp, with no terminal to ask on, reports a changed certificate there and ends.
// A program of the user's own is started the same way, as a console client of no package.

#include "platform/process.h"

#include "platform/command_text.h"
#include "platform/error_codes.h"
#include "platform/posix/client_command.h"
#include "platform/posix/freerdp_certificate_report.h"
#include "platform/posix/program_search.h"
#include "platform/posix/spawn.h"
#include "platform/posix/start_report.h"
#include "platform/posix/terminal.h"
#include "platform/program_end.h"
#include "platform/qt/client_output_watch_qt.h"
#include "platform/qt/readable_wait_qt.h"
#include "platform/qt/smb_connection_gvfs_qt.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

std::string ClientCommandText(const ClientCommand& client) {
    if (client.program.empty()) return {};
    std::vector<std::string> words{client.program};
    words.insert(words.end(), client.args.begin(), client.args.end());
    return CommandText(words);
}

// What is spawned: the client found on PATH, inside a terminal when it is a console program
// that asks for a window of its own. True with the request filled; false with the failure.
bool PrepareSpawn(const ClientCommand& client, const ConsoleWindow& window, SpawnRequest* request,
                  StartFailure* failure) {
    const Result<std::string> path =
        client.ours ? FindOwnProgram(client.program) : FindProgram(client.program);
    if (!path) {
        *failure = {path.error(), client.program, client.package};
        return false;
    }
    if (client.console && window.own) {
        const Result<Terminal> terminal = FindTerminal();
        if (!terminal) {
            *failure = {terminal.error(), "a terminal", "xterm"};
            return false;
        }
        const std::string title = window.title.empty() ? ClientCommandText(client) : window.title;
        request->path = terminal->path;
        request->argv = TerminalArgv(*terminal, window, title, *path, client.args);
        return true;
    }
    request->path = *path;
    request->argv = {client.program};
    request->argv.insert(request->argv.end(), client.args.begin(), client.args.end());
    return true;
}

// Started with its output into a pipe whose reading end the event loop keeps until the client
// ends; then the handler hears of a changed certificate, if that is what ended it.
Status SpawnWatched(const SpawnRequest& request, const CertificateChangeHandler& onChanged) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return Error{errno};
    UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
    const Status started = SpawnDetachedWithOutput(request, writeEnd.get());
    writeEnd.reset();  // the client holds the only writing end: its end is the pipe's
    if (!started) return started;
    WatchClientOutput(std::move(readEnd), [onChanged](const std::string& output) {
        if (const std::optional<CertificateChange> change = CertificateChangeIn(output))
            onChanged(*change);
    });
    return {};
}

// The exit status of a waited start; 0 for one that is not waited for.
Result<int> Spawn(const SpawnRequest& request, const ClientStart& start, bool hidden) {
    if (start.waited)
        return hidden ? SpawnHiddenAndWait(request, WaitUntilReadable)
                      : SpawnAndWait(request, WaitUntilReadable);
    const Status started = start.onCertificateChanged
                               ? SpawnWatched(request, start.onCertificateChanged)
                               : SpawnDetached(request);
    if (!started) return Error{started.error()};
    return 0;
}

// GVfs answers at once when it is well: these bound a caller that gave no deadline.
constexpr std::chrono::seconds kGvfsCleanUpLimit{5};
constexpr std::chrono::seconds kGvfsNoteLimit{2};

Deadline DeadlineOf(const ClientStart& start, std::chrono::seconds limit) {
    return start.deadline.value_or(std::chrono::steady_clock::now() + limit);
}

StartReport RemoveSmbConnection(const ClientStart& start) {
    const Status removed =
        RemoveSmbMounts(start.host, start.user, DeadlineOf(start, kGvfsCleanUpLimit));
    if (removed) return {};
    StartReport report = FailedStart({removed.error(), {}, {}}, {});
    if (removed.error() == ETIMEDOUT) report.reason = "GVfs did not answer in time";
    if (removed.error() == EBUSY) report.reason = "GVfs did not unmount it";
    if (removed.error() == EIO) report.reason = "GVfs's mount tracker failed";
    return report;
}

}  // namespace

StartReport StartClient(const ClientStart& start) {
    if (start.kind == ClientKind::SmbCleanUp) return RemoveSmbConnection(start);
    ClientCommand client;
    const Status accepted = ClientCommandFor(start, &client);
    const std::string command = ClientCommandText(client);
    if (!accepted) return FailedStart({accepted.error(), client.program, client.package}, command);
    // Nothing opens once the window is gone.
    if (IsEnding()) return FailedStart({errors::kCancelled, client.program, client.package}, command);
    SpawnRequest request;
    StartFailure failure;
    if (!PrepareSpawn(client, start.console, &request, &failure)) return FailedStart(failure, command);
    // What the step will mount must be told from what was there.
    if (start.kind == ClientKind::SmbCredentials)
        NoteSmbShareMounts(start.host, start.user, DeadlineOf(start, kGvfsNoteLimit));
    const bool inTerminal = client.console && start.console.own;
    const Result<int> ran = Spawn(request, start, !inTerminal);
    if (!ran) return FailedStart({ran.error(), client.program, client.package}, command);
    return {{}, command, {}, ran.value()};
}

// A program of the user's: found on PATH like a client, in a terminal when asked, never waited.
StartReport StartProgram(const ProgramStart& start) {
    std::vector<std::string> words{start.program};
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    const std::string command = CommandText(words);
    const bool cut = std::any_of(words.begin(), words.end(), [](const std::string& word) {
        return word.find('\0') != std::string::npos;
    });
    if (start.program.empty() || cut) return FailedStart({EINVAL, start.program, {}}, command);
    if (IsEnding()) return FailedStart({errors::kCancelled, start.program, {}}, command);
    const ClientCommand program{start.program, start.arguments, true, {}, false};
    const ConsoleWindow window{start.inTerminal, start.title.empty() ? command : start.title,
                               std::nullopt, std::nullopt};
    SpawnRequest request;
    StartFailure failure;
    if (!PrepareSpawn(program, window, &request, &failure)) return FailedStart(failure, command);
    if (const Status started = SpawnDetached(request); !started)
        return FailedStart({started.error(), start.program, {}}, command);
    return {{}, command, {}, 0};
}

}  // namespace platform
