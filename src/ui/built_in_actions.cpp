#include "ui/built_in_actions.h"

#include "sessions/console_sessions.h"

#include <algorithm>

namespace ui {

const std::array<BuiltInAction, kActionCount>& BuiltInActions() {
    using discovery::DeviceRecord;
    using sessions::Sessions;
    static const std::array<BuiltInAction, kActionCount> actions{{
        {Action::Telnet, ControlPart::Telnet, "Telnet", 2, false,
         [](Sessions&, const DeviceRecord& board) { return sessions::RunTelnetAction(board.ipAddress); }},
        {Action::Ftp, ControlPart::Ftp, "FTP", 3, false,
         [](Sessions&, const DeviceRecord& board) { return sessions::RunFtpAction(board.ipAddress); }},
        {Action::Ssh, ControlPart::Ssh, "SSH", 0, true,
         [](Sessions&, const DeviceRecord& board) { return sessions::RunSshAction(board.ipAddress); }},
        {Action::RemoteDesk, ControlPart::RemoteDesk, "Remote Desk", 5, true,
         [](Sessions& run, const DeviceRecord& board) { return run.remoteDesktop.Run(board); }},
        {Action::Smb, ControlPart::Smb, "SMB", 4, true,
         [](Sessions& run, const DeviceRecord& board) { return run.smb.Run(board); }},
        {Action::Sftp, ControlPart::Sftp, "SFTP", 1, true,
         [](Sessions&, const DeviceRecord& board) { return sessions::RunSftpAction(board.ipAddress); }},
    }};
    return actions;
}

const BuiltInAction& BuiltInActionOf(Action action) {
    const auto& actions = BuiltInActions();
    return *std::find_if(actions.begin(), actions.end(), [action](const BuiltInAction& a) { return a.action == action; });
}

}  // namespace ui
