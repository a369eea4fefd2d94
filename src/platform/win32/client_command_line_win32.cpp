#include "platform/win32/client_command_line_win32.h"

#include "platform/command_text.h"
#include "platform/error_codes.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace platform {

namespace {

// The limit of the program's command-line buffer; a longer line would start cut short.
constexpr std::size_t kLongestCommandLine = 254;

// Blanks split the line; quotation marks regroup it; the rest mean something to cmd.exe.
bool Acceptable(const std::string& value) {
    for (unsigned char c : value)
        if (c < 0x21 || c == 0x7F || std::string_view("\"&|<>^%").find(static_cast<char>(c)) !=
                                         std::string_view::npos)
            return false;
    return true;
}

bool ReadsAsOption(const std::string& value) {
    return value.empty() || value[0] == '-' || value[0] == '/';
}

bool AcceptableHost(const std::string& host) { return !ReadsAsOption(host) && Acceptable(host); }

bool AcceptableUser(const std::string& user) { return !ReadsAsOption(user) && Acceptable(user); }

// True with the line composed; false when a value is refused.
bool Compose(const ClientStart& start, ClientCommandLine* line) {
    const std::string& host = start.host;
    const std::string& user = start.user;
    switch (start.kind) {
    case ClientKind::Telnet:
        line->text = "telnet.exe " + host;
        return AcceptableHost(host);
    case ClientKind::Ssh:
        line->text = "ssh.exe " + user + "@" + host;
        return AcceptableHost(host) && AcceptableUser(user);
    case ClientKind::FtpLocation:
        line->text = "explorer.exe ftp://" + host;
        return AcceptableHost(host) && host.find_first_of("/\\@#?") == std::string::npos;
    case ClientKind::SftpLocation:
        line->text = "explorer.exe sftp://" + user + "@" + host;
        return AcceptableHost(host) && AcceptableUser(user) &&
               (host + user).find_first_of("/\\@#?") == std::string::npos;
    case ClientKind::SmbLocation:
        line->text = "explorer.exe \\\\" + host;
        return AcceptableHost(host);
    case ClientKind::RemoteDesktop:
        // The client takes the user from its own stored hint, not from the line.
        line->text = "mstsc.exe /v:" + host;
        return AcceptableHost(host);
    case ClientKind::SmbCredentials:
        line->text = "net use \"\\\\" + host + "\" * /user:" + host + "\\" + user + " /persistent:no";
        return AcceptableHost(host) && AcceptableUser(user);
    case ClientKind::SmbConnectionTest:
        // No program runs (smb_connections_win32.h): the command that lists the same connections.
        line->text = "net use";
        return AcceptableHost(host);
    case ClientKind::SmbCleanUp:
        line->text = "net use \"\\\\" + host + "\" /delete";
        return AcceptableHost(host);
    }
    return false;
}

bool EndsWithNoCase(const std::string& text, std::string_view end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool IsBatchFile(const std::string& program) {
    return EndsWithNoCase(program, ".bat") || EndsWithNoCase(program, ".cmd");
}

}  // namespace

Status ComposeProgramCommandLine(const ProgramStart& start, ClientCommandLine* line) {
    std::vector<std::string> words{start.program};
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    // The command text's quoting is the one the C runtime undoes.
    line->text = CommandText(words);
    const bool cut = std::any_of(words.begin(), words.end(), [](const std::string& word) {
        return word.find('\0') != std::string::npos;
    });
    if (start.program.empty() || start.program.find('"') != std::string::npos || cut ||
        IsBatchFile(start.program))
        return Error{errors::kInvalidArgument};
    return {};
}

Status ComposeClientCommandLine(const ClientStart& start, ClientCommandLine* line) {
    *line = {};
    if (!Compose(start, line) || line->text.size() > kLongestCommandLine)
        return Error{errors::kInvalidArgument};
    return {};
}

}  // namespace platform
