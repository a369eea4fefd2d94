// The process interface: a start is made into this system's client and its arguments
// (client_command.h), the client found on PATH before anything starts, and a
// console client wrapped in a terminal window when a console of its own is asked for.
// Programs are started with fork and exec (spawn.h) rather than posix_spawnp: a started
// program must not stay our child, and only a double fork gives that together with the
// exec's own error code.

#include "platform/process.h"

#include "platform/command_text.h"
#include "platform/posix/client_start.h"
#include "platform/posix/program_search.h"
#include "platform/posix/terminal.h"

#include <cerrno>

namespace platform {

std::string ClientCommandText(const ClientCommand& client) {
    std::vector<std::string> words{client.program};
    words.insert(words.end(), client.args.begin(), client.args.end());
    return CommandText(words);
}

bool PrepareClientStart(const ClientCommand& client, bool newConsole, const StartupInfo& startup,
                        SpawnRequest* request, StartFailure* failure) {
    std::string path;
    if (int rc = FindProgram(client.program, &path)) {
        *failure = {rc, client.program, client.package};
        return false;
    }
    if (client.console && newConsole) {
        Terminal terminal;
        if (int rc = FindTerminal(&terminal)) {
            *failure = {rc, "a terminal", "xterm"};
            return false;
        }
        const std::string title = startup.title.empty() ? ClientCommandText(client) : startup.title;
        request->path = terminal.path;
        request->argv = TerminalArgv(terminal, startup, title, path, client.args);
        return true;
    }
    request->path = path;
    request->argv = {client.program};
    request->argv.insert(request->argv.end(), client.args.begin(), client.args.end());
    return true;
}

StartReport StartClient(const ClientStart& start, std::uint32_t creationFlags,
                        const StartupInfo& startup) {
    ClientCommand client;
    const int refused = ClientCommandFor(start, &client);
    const std::string command = ClientCommandText(client);
    if (refused) return FailedStart({refused, client.program, client.package}, command);
    SpawnRequest request;
    StartFailure failure;
    if (!PrepareClientStart(client, (creationFlags & CREATE_NEW_CONSOLE) != 0, startup, &request,
                            &failure))
        return FailedStart(failure, command);
    if (int rc = SpawnDetached(request)) return FailedStart({rc, client.program, client.package}, command);
    return {true, 0, command, {}};
}

}  // namespace platform
