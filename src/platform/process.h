#pragma once
// Starting the client programs. A start is described as data: which client, toward which
// host, as which user, whether it wants a console window of its own (and that window's title,
// size and place) and whether it is waited for. Each backend makes its own start from it,
// every value staying one argument; nothing above this layer composes or splits a command
// line, and nothing is run through a shell unless the backend's own client is one.

#include "platform/result.h"
#include "platform/server_certificate.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ClientKind {
    Telnet,             // a console session to the host
    Ssh,                // a console session to the host, logged in as the user
    FtpLocation,        // the file manager at the host's FTP location
    SftpLocation,       // the file manager at the host's SFTP location, as the user
    SmbLocation,        // the file manager at the host's shares, through the user's connection
    RemoteDesktop,      // the remote desktop client to the host, proposing the user (if any)
    SmbCredentials,     // a console program that asks for the user's password on the host
                        // and keeps the connection, to the host and, where the system keeps
                        // them apart, to each of its shares; the host stands as the domain
    SmbConnectionTest,  // ends with status 0 exactly while that connection exists
    SmbCleanUp,         // removes that connection and the share connections its credential
                        // steps made (not those there before); none there is no failure
};

// A point in time after which a start that waits for an answer gives up.
using Deadline = std::chrono::steady_clock::time_point;

struct ConsoleSize {
    int columns = 0;
    int rows = 0;
};

struct ScreenPosition {
    int x = 0;  // pixels from the screen's left edge
    int y = 0;  // pixels from its top
};

// The window a console client runs in. Where a start can also place a windowed program's
// first window (Win32), the position and the showing apply to that window too.
struct ConsoleWindow {
    bool own = false;                        // a console client gets a new window, shown at once
    std::string title;                       // empty: the command that runs
    std::optional<ConsoleSize> size;         // none: the window's usual size
    std::optional<ScreenPosition> position;  // its upper left corner; none: the desktop's choice
};

struct ClientStart {
    ClientKind kind = ClientKind::Telnet;
    std::string host;  // a dotted address; the host name for the remote desktop and SMB
    std::string user;  // the login, or for the remote desktop the proposed user (may be empty)
    ConsoleWindow console;
    // Waited: returns once the program has ended, the window's events flowing meanwhile, with
    // its exit status. A waited start without a console of its own runs hidden.
    bool waited = false;
    // Where a start waits for an answer (the SMB clean-up on Linux): given up at this time
    // with what is left undone reported. None: the backend's own limit.
    std::optional<Deadline> deadline = std::nullopt;
    // The remote desktop client, not waited: told when the client, once started, ends because
    // the server's certificate is not the one trusted before. Where the client asks the user
    // about that itself, it is never called.
    CertificateChangeHandler onCertificateChanged = nullptr;
};

// What a start did. The command is the one this system really ran (or would have run), as a
// user would type it at this system's shell: "telnet 192.168.1.20"; empty when no program
// runs (a clean-up the backend does itself), or the command that shows the same where the
// backend answers for the program (Windows' connection test: "net use"). A failed start
// carries its code (error_codes.h: kNotFound for a missing program, kInvalidArgument for a
// refused value) and a few words a user can act on.
struct StartReport {
    Status status;        // ok once started
    std::string command;
    std::string reason;   // empty when started
    int exitStatus = 0;   // a waited start's: 0 for success, 128 + n for a program killed by n

    bool started() const { return status.ok(); }
    int error() const { return status.error(); }
};

// Starts the client as the Windows backend's own table makes it.
// FIXME: Windows only; on Linux the client table is sessions' (sessions/client_start.h), and the
// Windows rows move there too.
// Not waited, it returns at once; afterwards the program is not this
// process's child, and nothing of it is held but, for a certificate watch, the reading end of
// its output until it ends. A failure happens before any window opens. A
// value that its client would read as an option, or that would reach it cut short, is refused.
// Once the program is ending (program_end.h) every start but the SMB clean-up fails with
// errors::kCancelled, and a waited start in progress is given up with that code.
StartReport StartClient(const ClientStart& start);

// A program to start: found (on the PATH, or beside the running program for one of ours),
// started, never through a shell, every argument one argument as given; in a terminal (a
// console window) of its own or not. A program of the user's choice (an action of their own)
// gives the first four; a client start made from the client table gives the rest as well.
struct ProgramStart {
    std::string program;                 // a name looked up on the PATH, or a path
    std::vector<std::string> arguments;  // after the program's name
    bool inTerminal = false;
    std::string title;                   // the terminal window's; empty: the command
    std::optional<ConsoleSize> size{};         // the terminal's; none: its usual size
    std::optional<ScreenPosition> position{};  // its upper left corner; none: the desktop's choice
    // Waited: returns once the program has ended, the window's events flowing meanwhile, with
    // its exit status. Waited and not in a terminal, it runs hidden.
    bool waited = false;
    bool ours = false;        // one of this system's programs: looked for beside the running
                              // program first, then on the PATH
    std::string installHint{};  // what brings the program, for a missing one (Linux: a
                                // Debian package); empty: none is known
    // Called once the program has been found, just before it starts.
    std::function<void()> beforeStart{};
    // Not waited: told when the program ends because a server's certificate changed (see
    // ClientStart).
    CertificateChangeHandler onCertificateChanged = nullptr;
};
// The report's command is the program with its arguments as a user would type them at this
// system's shell; a failure says why (a missing program: errors::kNotFound, with what to
// install when the start names it). Once the program is ending, it fails with errors::kCancelled.
// FIXME: the Windows backend starts its programs unwaited, in a console or with none, and
// takes none of the client fields yet.
StartReport StartProgram(const ProgramStart& start);

}  // namespace platform
