#include "sessions/smb_share.h"

#include "platform/message_box.h"
#include "sessions/console_launch.h"
#include "sessions/host_name.h"
#include "sessions/invalid_host_notice.h"
#include "sessions/target_user.h"

std::vector<platform::SmbLogin> smbShareLogins;

namespace {

// The launch profile with a window size and a title: a console big enough to type a
// password in, saying for whom.
ConsoleLaunchProfile CredentialConsoleProfile(const platform::SmbLogin& login) {
    ConsoleLaunchProfile profile;
    profile.startup.flags |= platform::STARTF_USESIZE;
    profile.startup.xSize = 50;  // columns
    profile.startup.ySize = 15;  // rows
    profile.startup.title =
        ComposeMessage("Enter password for %s\\%s", login.host.c_str(), login.user.c_str());
    return profile;
}

}  // namespace

void RunSmbAction(const DeviceRecord* selected) {
    if (!selected) return;
    const char* ident = selected->ident;
    if (!IsValidHostName(ident)) {
        platform::ShowMessage(kInvalidHostNotice);
        return;
    }
    // The user is read first: the connection to look for is the target user's own.
    const platform::SmbLogin login{ident, ReadTargetUser()};
    StoreSmbCredentials(login);
    if (!platform::OpenSmbLocation(login).started) ShowFixedFailure("SMB-Connection failed!");
}

void StoreSmbCredentials(const platform::SmbLogin& login) {
    if (platform::SmbConnectionExists(login)) return;
    // How the console ended is not read: an abandoned prompt counts like a stored password.
    if (!platform::RunSmbPasswordConsole(login, CredentialConsoleProfile(login).startup).started)
        ShowFixedFailure("Storing of SMB credentials failed!");
    smbShareLogins.push_back(login);
}

void DeleteSmbCredentials() {
    for (const platform::SmbLogin& login : smbShareLogins)
        if (platform::RemoveSmbConnection(login) != 0)
            ShowFixedFailure("Deleting of SMB credentials failed!");
}
