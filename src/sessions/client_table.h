#pragma once
// The client table: which program a client start runs, its arguments made from the start's
// values, whether it is a console program, and what to install when it is missing. Plain data
// and checks, for both systems: the rows differ by system, so each has its own function (and
// file), and the system's client start (client_start_linux.cpp / _windows.cpp, chosen by the
// build) asks its own. Nothing here finds or starts a program (platform/process.h does).

#include "platform/result.h"
#include "sessions/client_start.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sessions {

struct ClientProgram {
    std::string program{};                 // e.g. "ssh", looked up on PATH
    std::vector<std::string> arguments{};  // after the program name
    bool console = false;                  // a console program: in a terminal of its own when asked
    std::string installHint{};             // what brings the program (Linux: its Debian package;
                                           // Windows: the feature to add, and where)
    bool ours = false;                     // one of this system's programs: looked for beside the
                                           // running program first, then on PATH
    std::vector<std::size_t> quotedArguments{};  // shown quoted as users write them (Windows)
};

// The client for the start, its arguments made even when they are refused (a failure shows
// what would have run). Fails with kInvalidArgument for values that the client cannot be given
// safely. A start that runs no program on that system gets none: the SMB clean-up on Linux
// (with kInvalidArgument), the SMB connection test on Windows (accepted with its host).
platform::Status LinuxClientProgram(const ClientStart& start, ClientProgram* client);
platform::Status WindowsClientProgram(const ClientStart& start, ClientProgram* client);

// Why that system's clients refuse the login as the target user, in words for the user who
// types it; empty when they take it. An empty login stands for the default and is taken.
std::string LinuxUserRefusal(const std::string& user);
std::string WindowsUserRefusal(const std::string& user);

// The command that Windows shows for its SMB connection test, which the system answers
// itself from its list of connections.
inline constexpr const char* kWindowsSmbConnectionList = "net use";

// Percent-encodes every byte but the URL's unreserved characters (letters, digits, -._~).
std::string PercentEncoded(const std::string& text);

// "smb://HOST;USER@HOST/": the location of an SMB login, the host as its own domain; the
// parts are encoded so that none can change the location.
std::string SmbLocation(const std::string& host, const std::string& user);

}  // namespace sessions
