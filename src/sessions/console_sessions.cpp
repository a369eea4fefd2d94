#include "sessions/console_sessions.h"

#include "discovery/announcement.h"
#include "sessions/client_start.h"
#include "sessions/console_launch.h"
#include "sessions/target_user.h"

#include <string>

namespace sessions {

namespace {

// In a console window of its own, as every console client is; not waited for.
LaunchResult Launch(ClientKind kind, std::uint32_t address, const std::string& user) {
    return sessions::StartClient({kind, discovery::FormatDottedAddress(address), user,
                                  ConsoleLaunchProfile().console});
}

}  // namespace

void RunTelnetAction(std::uint32_t targetAddress) {
    if (targetAddress == 0) return;
    const LaunchResult result = Launch(ClientKind::Telnet, targetAddress, {});
    if (!result.started())
        ShowDetailedFailure("Opening telnet session failed! %s Error: %d", result);
}

void RunFtpAction(std::uint32_t targetAddress) {
    if (targetAddress == 0) return;
    const LaunchResult result = Launch(ClientKind::FtpLocation, targetAddress, {});
    if (!result.started()) ShowDetailedFailure("FTP-Connection failed! %s Error: %d", result);
}

void RunSftpAction(std::uint32_t targetAddress) {
    if (targetAddress == 0) return;
    const LaunchResult result =
        Launch(ClientKind::SftpLocation, targetAddress, ReadTargetUser());
    if (!result.started()) ShowDetailedFailure("SFTP-Connection failed! %s Error: %d", result);
}

void RunSshAction(std::uint32_t targetAddress) {
    if (targetAddress == 0) return;
    const LaunchResult result = Launch(ClientKind::Ssh, targetAddress, ReadTargetUser());
    if (!result.started())
        ShowDetailedFailure("Opening SSH session failed! %s Error: %d", result);
}

}  // namespace sessions
