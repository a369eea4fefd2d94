#include "sessions/console_sessions.h"

#include "sessions/console_launch.h"
#include "sessions/target_user.h"

namespace {

// The four dotted fields, most significant first.
struct AddressFields {
    int a, b, c, d;
};

AddressFields SplitAddress(std::uint32_t address) {
    return {static_cast<int>((address >> 24) & 0xFF), static_cast<int>((address >> 16) & 0xFF),
            static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF)};
}

}  // namespace

void RunTelnetAction(std::uint32_t targetAddress) {
    if (targetAddress == 0) return;
    const AddressFields f = SplitAddress(targetAddress);
    const std::string commandLine = ComposeCommandLine("telnet.exe %d.%d.%d.%d", f.a, f.b, f.c, f.d);
    const LaunchResult result = LaunchClientProgram(commandLine);
    if (!result.started)
        ShowDetailedFailure("Opening telnet session failed! %s Error: %d", result);
}

void RunFtpAction(std::uint32_t targetAddress) {
    if (targetAddress == 0) return;
    const AddressFields f = SplitAddress(targetAddress);
    const std::string commandLine =
        ComposeCommandLine("explorer.exe ftp://%d.%d.%d.%d", f.a, f.b, f.c, f.d);
    if (!LaunchClientProgram(commandLine).started) ShowFixedFailure("FTP-Connection failed!");
}

void RunSftpAction(std::uint32_t targetAddress) {
    if (targetAddress == 0) return;
    const std::string user = ReadTargetUser();
    const AddressFields f = SplitAddress(targetAddress);
    const std::string commandLine = ComposeCommandLine("explorer.exe sftp://%s@%d.%d.%d.%d",
                                                       user.c_str(), f.a, f.b, f.c, f.d);
    if (!LaunchClientProgram(commandLine).started) ShowFixedFailure("SFTP-Connection failed!");
}

void RunSshAction(std::uint32_t targetAddress) {
    if (targetAddress == 0) return;
    const std::string user = ReadTargetUser();
    const AddressFields f = SplitAddress(targetAddress);
    const std::string commandLine =
        ComposeCommandLine("ssh.exe %s@%d.%d.%d.%d", user.c_str(), f.a, f.b, f.c, f.d);
    const LaunchResult result = LaunchClientProgram(commandLine);
    if (!result.started)
        ShowDetailedFailure("Opening SSH session failed! %s Error: %d", result);
}
