#include "sessions/smb_share.h"

#include "platform/message_box.h"
#include "sessions/console_launch.h"
#include "sessions/host_name.h"
#include "sessions/invalid_host_notice.h"
#include "sessions/target_user.h"

namespace sessions {

std::vector<SmbLogin> smbShareLogins;

namespace {

// The launch profile with a window size and a title, waited for: a console big enough to
// type a password in, saying for whom.
ConsoleLaunchProfile CredentialConsoleProfile(const SmbLogin& login) {
    ConsoleLaunchProfile profile;
    profile.console.size = platform::ConsoleSize{50, 15};
    profile.console.title =
        ComposeMessage("Enter password for %s\\%s", login.host.c_str(), login.user.c_str());
    profile.waited = true;
    return profile;
}

// The exit-time removal gets no console window of its own and is not waited for.
ConsoleLaunchProfile CleanUpProfile() {
    ConsoleLaunchProfile profile;
    profile.console.own = false;
    return profile;
}

// Runs hidden and is waited for; a test that does not start counts as no connection.
bool SmbConnectionExists(const SmbLogin& login) {
    const platform::StartReport test = platform::StartClient(
        {platform::ClientKind::SmbConnectionTest, login.host, login.user, {}, true});
    return test.started() && test.exitStatus == 0;
}

}  // namespace

void RunSmbAction(const discovery::DeviceRecord* selected) {
    if (!selected) return;
    const char* ident = selected->ident;
    if (!IsValidHostName(ident)) {
        platform::ShowMessage(kInvalidHostNotice);
        return;
    }
    // The user is read first: the connection to look for is the target user's own.
    const SmbLogin login{ident, ReadTargetUser()};
    StoreSmbCredentials(login);
    if (!LaunchClientProgram(platform::ClientKind::SmbLocation, login.host, login.user).started())
        ShowFixedFailure("SMB-Connection failed!");
}

void StoreSmbCredentials(const SmbLogin& login) {
    if (SmbConnectionExists(login)) return;
    // How the console ended is not read: an abandoned prompt counts like a stored password.
    if (!LaunchClientProgram(platform::ClientKind::SmbCredentials, login.host, login.user,
                             CredentialConsoleProfile(login))
             .started())
        ShowFixedFailure("Storing of SMB credentials failed!");
    smbShareLogins.push_back(login);
}

void DeleteSmbCredentials() {
    for (const SmbLogin& login : smbShareLogins)
        if (!LaunchClientProgram(platform::ClientKind::SmbCleanUp, login.host, login.user,
                                 CleanUpProfile())
                 .started())
            ShowFixedFailure("Deleting of SMB credentials failed!");
}

}  // namespace sessions
