// The process interface: a command line is split into words, its head word mapped to this
// system's client (client_table.h), the client found on PATH before anything starts, and a
// console client wrapped in a terminal window when a console of its own is asked for.
// Programs are started with fork and exec (spawn.h) rather than posix_spawnp: a started
// program must not stay our child, and only a double fork gives that together with the
// exec's own error code.

#include "platform/process.h"

#include "platform/last_error.h"
#include "platform/posix/client_table.h"
#include "platform/posix/command_line_words.h"
#include "platform/posix/program_search.h"
#include "platform/posix/spawn.h"
#include "platform/posix/terminal.h"

#include <cerrno>

namespace platform {

namespace {

int PrepareClient(const std::string& commandLine, ClientCommand* client, std::string* path) {
    if (int rc = MapToClient(SplitCommandLine(commandLine), client)) return rc;
    return FindProgram(client->program, path);
}

int Prepare(const std::string& commandLine, std::uint32_t creationFlags,
            const StartupInfo& startup, SpawnRequest* request) {
    ClientCommand client;
    std::string path;
    if (int rc = PrepareClient(commandLine, &client, &path)) return rc;
    if (client.console && (creationFlags & CREATE_NEW_CONSOLE)) {
        Terminal terminal;
        if (int rc = FindTerminal(&terminal)) return rc;
        request->path = terminal.path;
        request->argv = TerminalArgv(terminal, startup, path, client.args);
        return 0;
    }
    request->path = path;
    request->argv = {client.program};
    request->argv.insert(request->argv.end(), client.args.begin(), client.args.end());
    return 0;
}

bool Succeeded(int code) {
    if (code == 0) return true;
    SetLastError(code);
    return false;
}

// "PROGRAM ARGS | find \"TEXT\"": the program's command line and TEXT.
bool SplitFindPipeline(const std::string& commandLine, std::string* program, std::string* text) {
    bool quoted = false;
    std::size_t bar = std::string::npos;
    for (std::size_t i = 0; i < commandLine.size() && bar == std::string::npos; ++i) {
        if (commandLine[i] == '"') quoted = !quoted;
        if (commandLine[i] == '|' && !quoted) bar = i;
    }
    if (bar == std::string::npos) return false;
    const auto filter = SplitCommandLine(std::string_view(commandLine).substr(bar + 1));
    if (filter.size() != 2 || (filter[0] != "find" && filter[0] != "FIND")) return false;
    *program = commandLine.substr(0, bar);
    *text = filter[1];
    return true;
}

// Looks for the text in each line of the output as it arrives; a line may span pieces.
class LineFinder {
public:
    explicit LineFinder(std::string text) : text_(std::move(text)) {}
    void feed(std::string_view piece) {
        for (;;) {
            const std::size_t end = piece.find('\n');
            line_.append(piece.substr(0, end));
            if (end == std::string_view::npos) return;
            finishLine();
            piece.remove_prefix(end + 1);
        }
    }
    bool found() {
        if (!line_.empty()) finishLine();
        return found_;
    }

private:
    void finishLine() {
        if (line_.find(text_) != std::string::npos) found_ = true;
        line_.clear();
    }
    std::string text_;
    std::string line_;
    bool found_ = false;
};

}  // namespace

bool StartProcess(const std::string& commandLine, std::uint32_t creationFlags,
                  const StartupInfo& startup) {
    SpawnRequest request;
    int rc = Prepare(commandLine, creationFlags, startup, &request);
    if (rc == 0) rc = SpawnDetached(request);
    return Succeeded(rc);
}

bool RunProcessAndWait(const std::string& commandLine, std::uint32_t creationFlags,
                       const StartupInfo& startup) {
    SpawnRequest request;
    int rc = Prepare(commandLine, creationFlags, startup, &request);
    if (rc == 0) rc = SpawnAndWait(request);
    return Succeeded(rc);
}

int RunSystemCommand(const std::string& commandLine) {
    std::string programLine, text;
    if (!SplitFindPipeline(commandLine, &programLine, &text)) {
        SetLastError(EINVAL);
        return -1;
    }
    ClientCommand client;
    SpawnRequest request;
    if (int rc = PrepareClient(programLine, &client, &request.path)) {
        SetLastError(rc);
        return -1;
    }
    request.argv = {client.program};
    request.argv.insert(request.argv.end(), client.args.begin(), client.args.end());

    LineFinder finder(text);
    int status = 0;
    if (int rc = SpawnCapturingOutput(request, [&](std::string_view piece) { finder.feed(piece); },
                                      &status)) {
        SetLastError(rc);
        return -1;
    }
    return finder.found() ? 0 : 1;
}

}  // namespace platform
