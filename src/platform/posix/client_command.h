#pragma once
// The client program this system runs for a start, and its arguments made from the start's
// values. The program is given by name, to be looked up on PATH; nothing here starts anything.

#include "platform/process.h"

#include <string>
#include <vector>

namespace platform {

struct ClientCommand {
    std::string program;            // e.g. "ssh"
    std::vector<std::string> args;  // the arguments after the program name
    bool console = false;           // a console program: gets a terminal of its own when asked
    std::string package;            // the Debian package that brings the program
    bool ours = false;              // one of this system's programs: looked for beside the
                                    // running program first, then on PATH
};

// The client for the start, its arguments made even when they are refused (a failure shows
// what would have run). Fails with EINVAL for values that the client cannot be given safely.
// The SMB clean-up runs no program (smb_connection_gvfs_qt.h): it gets none, and EINVAL.
Status ClientCommandFor(const ClientStart& start, ClientCommand* client);

// Percent-encodes every byte but the URL's unreserved characters (letters, digits, -._~).
std::string PercentEncoded(const std::string& text);

// "smb://HOST;USER@HOST/": the location of an SMB login, the host as its own domain; the
// parts are encoded so that none can change the location.
std::string SmbLocation(const std::string& host, const std::string& user);

}  // namespace platform
