// The Linux rows of the client table.

#include "sessions/client_table.h"

#include "platform/error_codes.h"

namespace sessions {

namespace {

bool HasZero(const std::string& text) { return text.find('\0') != std::string::npos; }

// A console client must not read a host or login as an option ("-oProxyCommand=...").
bool ReadsAsOption(const std::string& word) { return word.empty() || word[0] == '-'; }

int ConsoleCommand(const ClientStart& start, ClientProgram* client) {
    const bool ssh = start.kind == ClientKind::Ssh;
    // The login and the address stay one argument, so a blank in the login cannot name
    // another host.
    const std::string target = ssh ? start.user + "@" + start.host : start.host;
    *client = {ssh ? "ssh" : "telnet", {target}, true, ssh ? "openssh-client" : "telnet"};
    const bool refused = ReadsAsOption(start.host) || ReadsAsOption(target) ||
                         (ssh && HasZero(start.user));
    return refused ? platform::errors::kInvalidArgument : 0;
}

int LocationCommand(const ClientStart& start, ClientProgram* client) {
    // The user part is encoded so that a '/', '#' or '@' in a login cannot move the location
    // to another host.
    const std::string location = start.kind == ClientKind::FtpLocation
                                     ? "ftp://" + start.host
                                     : "sftp://" + PercentEncoded(start.user) + "@" + start.host;
    *client = {"xdg-open", {location}, false, "xdg-utils"};
    return start.host.empty() || start.host.find_first_of("/\\@#?") != std::string::npos
               ? platform::errors::kInvalidArgument
               : 0;
}

// gio reaches GVfs, which holds the login's connection. Our login tool asks for the password
// on its terminal and mounts the login's location and each share's (GVfs keeps credentials
// per mount); "gio info" ends with 0 exactly while the login's mount exists (and mounts
// nothing), and the file manager is given the same location so that it reuses that mount.
int SmbCommand(const ClientStart& start, ClientProgram* client) {
    const std::string location = SmbLocation(start.host, start.user);
    switch (start.kind) {
    case ClientKind::SmbCredentials:
        // The tool takes the host and the user as its two words, and no option.
        *client = {"tarnlight-smb-login", {start.host, start.user}, true, "tarnlight", true};
        if (ReadsAsOption(start.user) || HasZero(start.user)) return platform::errors::kInvalidArgument;
        break;
    case ClientKind::SmbConnectionTest:
        *client = {"gio", {"info", location}, false, "libglib2.0-bin"};
        break;
    default:
        *client = {"xdg-open", {location}, false, "xdg-utils"};
        break;
    }
    return start.host.empty() ? platform::errors::kInvalidArgument : 0;
}

int RemoteDesktopCommand(const ClientStart& start, ClientProgram* client) {
    *client = {"xfreerdp", {"/v:" + start.host}, false, "freerdp2-x11"};
    if (!start.user.empty()) client->arguments.push_back("/u:" + start.user);
    // Every board's certificate is self-signed, and a client started without a terminal cannot
    // ask about it: the first one seen for a host is trusted and kept, a changed one refused.
    client->arguments.push_back("/cert:tofu");
    return start.host.empty() || start.host.find_first_of("\\/") != std::string::npos ||
                   HasZero(start.user)
               ? platform::errors::kInvalidArgument
               : 0;
}

}  // namespace

std::string LinuxUserRefusal(const std::string& user) {
    if (user.empty()) return {};
    if (ReadsAsOption(user)) return "A name starting with \"-\" would be read as an option by ssh.";
    if (HasZero(user)) return "A name cannot hold a zero character.";
    return {};
}

platform::Status LinuxClientProgram(const ClientStart& start, ClientProgram* client) {
    int rc = platform::errors::kInvalidArgument;
    switch (start.kind) {
    case ClientKind::Telnet:
    case ClientKind::Ssh:
        rc = ConsoleCommand(start, client);
        break;
    case ClientKind::FtpLocation:
    case ClientKind::SftpLocation:
        rc = LocationCommand(start, client);
        break;
    case ClientKind::SmbLocation:
    case ClientKind::SmbCredentials:
    case ClientKind::SmbConnectionTest:
        rc = SmbCommand(start, client);
        break;
    case ClientKind::RemoteDesktop:
        rc = RemoteDesktopCommand(start, client);
        break;
    case ClientKind::SmbCleanUp:
        *client = {};
        break;
    }
    // A program's arguments end at their first zero byte: one inside a value would cut it.
    if (HasZero(start.host)) rc = platform::errors::kInvalidArgument;
    if (rc != 0) return platform::Error{rc};
    return {};
}

}  // namespace sessions
