#pragma once
// Starting the client programs. A start is described as data (which client, toward which
// host, as which user); the backend makes its own program and arguments from it, each value
// staying one argument. Nothing is ever run through a shell. A console client with
// CREATE_NEW_CONSOLE gets a terminal window of its own.

#include <cstdint>
#include <string>

namespace platform {

constexpr std::uint32_t STARTF_USESHOWWINDOW = 0x1;
constexpr std::uint32_t STARTF_USESIZE = 0x2;
constexpr std::uint32_t STARTF_USEPOSITION = 0x4;
constexpr int SW_SHOW = 5;
constexpr std::uint32_t CREATE_NEW_CONSOLE = 0x10;

struct StartupInfo {
    std::uint32_t flags = 0;
    int x = 0, y = 0;          // with STARTF_USEPOSITION: the window's upper left corner, pixels
    int xSize = 0, ySize = 0;  // with STARTF_USESIZE: a console's columns and rows
    int showWindow = 0;
    std::string title;         // a new console's title; empty: the command that runs
};

enum class ClientKind {
    Telnet,         // a console session to the host
    Ssh,            // a console session to the host, logged in as the user
    FtpLocation,    // the file manager at the host's FTP location
    SftpLocation,   // the file manager at the host's SFTP location, as the user
    RemoteDesktop,  // the remote desktop client to the host, proposing the user
};

struct ClientStart {
    ClientKind kind = ClientKind::Telnet;
    std::string host;  // a dotted address, or the host name for the remote desktop
    std::string user;  // Ssh, SftpLocation: the login; RemoteDesktop: the proposed user, if any
};

// What a start did. The command is the one this system really runs (or would have run), as
// a user would type it: "telnet 192.168.1.20". A failed start carries its error code (2: no
// such program) and a few words a user can act on.
struct StartReport {
    bool started = false;
    int error = 0;
    std::string command;
    std::string reason;  // empty when started
};

// Starts the client and returns at once; afterwards the program is not this process's child
// and nothing of it is held. A failed start also leaves its code as the last error, and
// happens before any window opens. A value that its client would read as an option, or that
// would reach it cut short, is refused with EINVAL.
StartReport StartClient(const ClientStart& start, std::uint32_t creationFlags,
                        const StartupInfo& startup);

}  // namespace platform
