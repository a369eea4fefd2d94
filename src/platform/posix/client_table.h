#pragma once
// The one table from the head word of a command line to the client program this system runs
// in its place, and how that client's arguments are made from the line's words. The program
// is given by name, to be looked up on PATH; nothing here starts anything.

#include <string>
#include <vector>

namespace platform {

struct ClientCommand {
    std::string program;            // e.g. "ssh"
    std::vector<std::string> args;  // the arguments after the program name
    bool console = false;           // a console program: gets a terminal of its own when asked
    std::string package;            // the Debian package that brings the program
};

// 0 with the client; ENOENT for a head word the table does not hold; EINVAL for a known head
// word with arguments that its client cannot be given safely.
int MapToClient(const std::vector<std::string>& words, ClientCommand* client);

// Percent-encodes every byte but the URL's unreserved characters (letters, digits, -._~).
std::string PercentEncoded(const std::string& text);

// "smb://HOST;USER@HOST/": the location of an SMB login, the host as its own domain; the
// parts are encoded so that none can change the location.
std::string SmbLocation(const std::string& host, const std::string& user);

}  // namespace platform
