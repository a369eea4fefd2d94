#pragma once
// A connection to a host's SMB shares as one user, the host standing as its own domain, the
// way the SMB action logs in. The connection is held by the desktop's file system service;
// these operations test for it, ask for its password, open it, and remove it again. The
// waits keep the window's events flowing but hold back the user's input until they end.

#include "platform/process.h"

#include <string>

namespace platform {

struct SmbLogin {
    std::string host;  // a valid host name
    std::string user;
};

// True exactly while this login's own connection exists; runs hidden and waits.
bool SmbConnectionExists(const SmbLogin& login);

// Asks for the password in a console window of its own and waits until that window has
// closed. Its outcome is not read: only whether it started.
StartReport RunSmbPasswordConsole(const SmbLogin& login, const StartupInfo& startup);

// Opens the login's location (the one the password was given for) in the file manager.
StartReport OpenSmbLocation(const SmbLogin& login);

// Removes the login's connection. 0 when it is gone or there was none; otherwise the error
// code of a connection that could not be removed.
int RemoveSmbConnection(const SmbLogin& login);

}  // namespace platform
