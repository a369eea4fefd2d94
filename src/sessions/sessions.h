#pragma once
// What the run's sessions leave behind and must take away at exit: the Remote Desktop
// hints and the SMB logins. The application owns one; the Telnet, FTP, SFTP and SSH actions
// (console_sessions.h) leave nothing and need none.

#include "sessions/remote_desktop.h"
#include "sessions/smb_share.h"

#include <functional>

namespace sessions {

struct Sessions {
    RemoteDesktopSessions remoteDesktop;
    SmbSessions smb;

    // The exit clean-up: hints first, their failures told before the SMB connections go
    // (whose failures go to standard error themselves).
    void CleanUp(const std::function<void(const Outcome&)>& tell) {
        tell(remoteDesktop.DeleteServerKeys());
        smb.DeleteCredentials();
    }
};

}  // namespace sessions
