// The Windows rows of the client table: the programs and arguments the program's users know
// ("telnet.exe 192.168.1.20", "net use "\\dev1" /delete"). A value that its client would read
// as a switch, or that would split the command line or reach the command interpreter, is
// refused, as is a command longer than the program's command-line buffer. The clients that a
// bare Windows may lack name the Windows feature that brings them.

#include "sessions/client_table.h"

#include "platform/error_codes.h"

#include <string_view>

namespace sessions {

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

// True with the row filled; false when a value is refused.
bool Row(const ClientStart& start, ClientProgram* client) {
    const std::string& host = start.host;
    const std::string& user = start.user;
    const std::string server = "\\\\" + host;
    switch (start.kind) {
    case ClientKind::Telnet:
        *client = {"telnet.exe", {host}, true,
                   "the Windows feature \"Telnet Client\" (Control Panel > Programs > Turn Windows features on or off)"};
        return AcceptableHost(host);
    case ClientKind::Ssh:
        *client = {"ssh.exe", {user + "@" + host}, true,
                   "the optional feature \"OpenSSH Client\" (Settings > Apps > Optional features)"};
        return AcceptableHost(host) && AcceptableUser(user);
    case ClientKind::FtpLocation:
        *client = {"explorer.exe", {"ftp://" + host}};
        return AcceptableHost(host) && host.find_first_of("/\\@#?") == std::string::npos;
    case ClientKind::SftpLocation:
        *client = {"explorer.exe", {"sftp://" + user + "@" + host}};
        return AcceptableHost(host) && AcceptableUser(user) &&
               (host + user).find_first_of("/\\@#?") == std::string::npos;
    case ClientKind::SmbLocation:
        *client = {"explorer.exe", {server}};
        return AcceptableHost(host);
    case ClientKind::RemoteDesktop:
        // The client takes the user from its own stored hint, not from the line.
        *client = {"mstsc.exe", {"/v:" + host}};
        return AcceptableHost(host);
    case ClientKind::SmbCredentials:
        *client = {"net", {"use", server, "*", "/user:" + host + "\\" + user, "/persistent:no"}, true};
        client->quotedArguments = {1};
        return AcceptableHost(host) && AcceptableUser(user);
    case ClientKind::SmbConnectionTest:
        // No program runs: the system answers from its list of connections.
        *client = {};
        return AcceptableHost(host);
    case ClientKind::SmbCleanUp:
        *client = {"net", {"use", server, "/delete"}, true};
        client->quotedArguments = {1};
        return AcceptableHost(host);
    }
    return false;
}

// The command line's length: the values of an accepted row need no quoting of their own.
std::size_t LineLength(const ClientProgram& client) {
    std::size_t length = client.program.size();
    for (const std::string& argument : client.arguments) length += 1 + argument.size();
    return length + 2 * client.quotedArguments.size();
}

}  // namespace

std::string WindowsUserRefusal(const std::string& user) {
    if (user.empty()) return {};
    if (ReadsAsOption(user)) return "A name starting with \"-\" or \"/\" would be read as a switch by ssh and net.";
    if (!Acceptable(user)) return "A name cannot hold blanks, quotation marks or & | < > ^ %.";
    return {};
}

platform::Status WindowsClientProgram(const ClientStart& start, ClientProgram* client) {
    if (!Row(start, client) || LineLength(*client) > kLongestCommandLine)
        return platform::Error{platform::errors::kInvalidArgument};
    return {};
}

}  // namespace sessions
