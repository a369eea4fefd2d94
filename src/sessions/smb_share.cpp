#include "sessions/smb_share.h"

#include "platform/message_box.h"
#include "platform/process.h"
#include "sessions/console_launch.h"
#include "sessions/host_name.h"
#include "sessions/invalid_host_notice.h"
#include "sessions/target_user.h"

std::vector<std::string> smbShareHosts;

namespace {

// The launch profile with a window size and a title: a console big enough to type a
// password in, saying for whom.
ConsoleLaunchProfile CredentialConsoleProfile(const std::string& host, const std::string& user) {
    ConsoleLaunchProfile profile;
    profile.startup.flags |= platform::STARTF_USESIZE;
    profile.startup.xSize = 50;  // columns
    profile.startup.ySize = 15;  // rows
    profile.startup.title = ComposeMessage("Enter password for %s\\%s", host.c_str(), user.c_str());
    return profile;
}

bool ConnectionListed(const std::string& host) {
    // Joined, not formatted: the host is a plain value of the filter.
    const std::string test = std::string("net use | find ") + '"' + host + '"';
    return platform::RunSystemCommand(test) == 0;
}

}  // namespace

void RunSmbAction(const DeviceRecord* selected) {
    if (!selected) return;
    const char* ident = selected->ident;
    if (!IsValidHostName(ident)) {
        platform::ShowMessage(kInvalidHostNotice);
        return;
    }
    const std::string host(ident);
    const std::string commandLine = ComposeCommandLine("explorer.exe \\\\%s", host.c_str());
    StoreSmbCredentials(host);
    if (!LaunchClientProgram(commandLine).started) ShowFixedFailure("SMB-Connection failed!");
}

void StoreSmbCredentials(const std::string& host) {
    if (ConnectionListed(host)) return;
    const std::string user = ReadTargetUser();
    const std::string commandLine =
        ComposeCommandLine("net use \"\\\\%s\" * /user:%s\\%s /persistent:no", host.c_str(),
                           host.c_str(), user.c_str());
    const ConsoleLaunchProfile profile = CredentialConsoleProfile(host, user);
    // The exit status is not read: an abandoned prompt counts like a stored password.
    if (!platform::RunProcessAndWait(commandLine, profile.creationFlags, profile.startup))
        ShowFixedFailure("Storing of SMB credentials failed!");
    smbShareHosts.push_back(host);
}

void DeleteSmbCredentials() {
    for (const std::string& host : smbShareHosts) {
        const std::string commandLine =
            ComposeCommandLine("net use \"\\\\%s\" /delete", host.c_str());
        // No console of its own, and nobody waits for it.
        const ConsoleLaunchProfile profile;
        if (!platform::StartProcess(commandLine, 0, profile.startup))
            ShowFixedFailure("Deleting of SMB credentials failed!");
    }
}
