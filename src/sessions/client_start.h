#pragma once
// Starting a client: a start described as data (which client, toward which host, as which
// user, its console window, waited or not), made into this system's program and arguments by
// the client table (client_table.h), then found and started by the platform. A refused value
// is reported here, before anything is looked for.

#include "platform/process.h"
#include "sessions/server_certificate.h"

#include <optional>
#include <string>

namespace sessions {

class SmbShareNotes;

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

struct ClientStart {
    ClientKind kind = ClientKind::Telnet;
    std::string host;  // a dotted address; the host name for the remote desktop and SMB
    std::string user;  // the login, or for the remote desktop the proposed user (may be empty)
    platform::ConsoleWindow console;
    // Waited: returns once the program has ended, the window's events flowing meanwhile, with
    // its exit status. A waited start without a console of its own runs hidden.
    bool waited = false;
    // Where a start waits for an answer (the SMB clean-up on Linux): given up at this time
    // with what is left undone reported. None: the backend's own limit.
    std::optional<platform::Deadline> deadline = std::nullopt;
    // The remote desktop client, not waited: told when the client, once started, ends because
    // the server's certificate is not the one trusted before. Where the client asks the user
    // about that itself, it is never called.
    CertificateChangeHandler onCertificateChanged = nullptr;
    // The SMB credential step notes there the share mounts it finds, and the clean-up reads
    // there which ones the login made (Linux; Windows' connection has no mounts of its own).
    // None: no share mount is the login's.
    SmbShareNotes* shareNotes = nullptr;
};

// Why this system's clients would refuse the login (the client table's rule), for the user
// who types it; empty when they take it.
std::string TargetUserRefusal(const std::string& user);

// The report's command is the one this system really ran (or would have run); a failure
// carries its code (a refused value: kInvalidArgument, a missing program: kNotFound) and a
// reason a user can act on ("no such program: install the telnet package"). Once the program
// is ending, every start but the SMB clean-up fails with kCancelled.
platform::StartReport StartClient(const ClientStart& start);

}  // namespace sessions
