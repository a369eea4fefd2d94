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

Outcome RunTelnetAction(std::uint32_t targetAddress) {
    Outcome outcome;
    if (targetAddress == 0) return outcome;
    const LaunchResult result = Launch(ClientKind::Telnet, targetAddress, {});
    if (!result.started())
        outcome.Fail(DetailedFailure("Opening telnet session failed! %s Error: %d", result));
    return outcome;
}

Outcome RunFtpAction(std::uint32_t targetAddress) {
    Outcome outcome;
    if (targetAddress == 0) return outcome;
    const LaunchResult result = Launch(ClientKind::FtpLocation, targetAddress, {});
    if (!result.started())
        outcome.Fail(DetailedFailure("FTP-Connection failed! %s Error: %d", result));
    return outcome;
}

Outcome RunSftpAction(std::uint32_t targetAddress, const std::string& login) {
    Outcome outcome;
    if (targetAddress == 0) return outcome;
    const std::string user = LoginOrTargetUser(login, outcome);
    const LaunchResult result = Launch(ClientKind::SftpLocation, targetAddress, user);
    if (!result.started())
        outcome.Fail(DetailedFailure("SFTP-Connection failed! %s Error: %d", result));
    return outcome;
}

Outcome RunSshAction(std::uint32_t targetAddress, const std::string& login) {
    Outcome outcome;
    if (targetAddress == 0) return outcome;
    const std::string user = LoginOrTargetUser(login, outcome);
    const LaunchResult result = Launch(ClientKind::Ssh, targetAddress, user);
    if (!result.started())
        outcome.Fail(DetailedFailure("Opening SSH session failed! %s Error: %d", result));
    return outcome;
}

}  // namespace sessions
