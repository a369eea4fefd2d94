#pragma once
// The Telnet, FTP, SFTP and SSH actions: each starts its client aimed at the chosen board's
// address (0: no address, and then nothing at all happens). They record nothing, so
// the exit routine has nothing to undo for them.

#include <cstdint>

namespace sessions {

void RunTelnetAction(std::uint32_t targetAddress);
void RunFtpAction(std::uint32_t targetAddress);
void RunSftpAction(std::uint32_t targetAddress);
void RunSshAction(std::uint32_t targetAddress);

}  // namespace sessions
