#pragma once
// The client table: which program a client start runs on this system, its arguments made from
// the start's values, whether it is a console program, and what to install when it is missing.
// Plain data and checks; nothing here finds or starts a program (platform/process.h does).
// Each system has its rows in a file of its own (client_table_linux.cpp); the location
// helpers below are shared.

#include "platform/process.h"
#include "platform/result.h"

#include <string>
#include <vector>

namespace sessions {

struct ClientProgram {
    std::string program;                 // e.g. "ssh", looked up on PATH
    std::vector<std::string> arguments;  // after the program name
    bool console = false;                // a console program: in a terminal of its own when asked
    std::string installHint;             // what brings the program (Linux: its Debian package)
    bool ours = false;                   // one of this system's programs: looked for beside the
                                         // running program first, then on PATH
};

// The client for the start, its arguments made even when they are refused (a failure shows
// what would have run). Fails with kInvalidArgument for values that the client cannot be given
// safely. The SMB clean-up runs no program on Linux (platform/smb_mounts.h): it gets none.
platform::Status ClientProgramFor(const platform::ClientStart& start, ClientProgram* client);

// Percent-encodes every byte but the URL's unreserved characters (letters, digits, -._~).
std::string PercentEncoded(const std::string& text);

// "smb://HOST;USER@HOST/": the location of an SMB login, the host as its own domain; the
// parts are encoded so that none can change the location.
std::string SmbLocation(const std::string& host, const std::string& user);

}  // namespace sessions
