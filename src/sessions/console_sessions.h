#pragma once
// The Telnet, FTP, SFTP and SSH actions: each starts its client aimed at the chosen board's
// address (0: no address, and then nothing at all happens). They record nothing, so
// the exit routine has nothing to undo for them. A failed start is in what they return.
// SFTP and SSH log in as the board's own login when one is given, else as the target user.

#include "sessions/outcome.h"

#include <cstdint>
#include <string>

namespace sessions {

Outcome RunTelnetAction(std::uint32_t targetAddress);
Outcome RunFtpAction(std::uint32_t targetAddress);
Outcome RunSftpAction(std::uint32_t targetAddress, const std::string& login = {});
Outcome RunSshAction(std::uint32_t targetAddress, const std::string& login = {});

}  // namespace sessions
