#include "ui/built_in_actions.h"

#include "sessions/console_sessions.h"

#include <algorithm>

namespace ui {

const std::array<BuiltInAction, kActionCount>& BuiltInActions() {
    using discovery::DeviceRecord;
    using sessions::Sessions;
    static const std::array<BuiltInAction, kActionCount> actions{{
        {Action::Telnet, ControlPart::Telnet, "Telnet", 2, "&Telnet", 'T', false, false,
         [](Sessions&, const DeviceRecord& board, const std::string&) {
             return sessions::RunTelnetAction(board.ipAddress);
         }},
        {Action::Ftp, ControlPart::Ftp, "FTP", 3, "&FTP", 'F', false, false,
         [](Sessions&, const DeviceRecord& board, const std::string&) {
             return sessions::RunFtpAction(board.ipAddress);
         }},
        {Action::Ssh, ControlPart::Ssh, "SSH", 0, "&SSH", 'S', true, true,
         [](Sessions&, const DeviceRecord& board, const std::string& login) {
             return sessions::RunSshAction(board.ipAddress, login);
         }},
        {Action::RemoteDesk, ControlPart::RemoteDesk, "Remote Desk", 5, "&Remote Desk", 'R', true, true,
         [](Sessions& run, const DeviceRecord& board, const std::string& login) {
             return run.remoteDesktop.Run(board, login);
         }},
        {Action::Smb, ControlPart::Smb, "SMB", 4, "S&MB", 'M', true, true,
         [](Sessions& run, const DeviceRecord& board, const std::string& login) { return run.smb.Run(board, login); }},
        {Action::Sftp, ControlPart::Sftp, "SFTP", 1, "SFT&P", 'P', true, true,
         [](Sessions&, const DeviceRecord& board, const std::string& login) {
             return sessions::RunSftpAction(board.ipAddress, login);
         }},
    }};
    return actions;
}

const BuiltInAction& BuiltInActionOf(Action action) {
    const auto& actions = BuiltInActions();
    return *std::find_if(actions.begin(), actions.end(), [action](const BuiltInAction& a) { return a.action == action; });
}

std::array<const BuiltInAction*, kActionCount> BuiltInActionsByPlace() {
    std::array<const BuiltInAction*, kActionCount> byPlace{};
    for (const BuiltInAction& action : BuiltInActions()) byPlace[static_cast<std::size_t>(action.place)] = &action;
    return byPlace;
}

std::string ShortcutText(const BuiltInAction& action) { return std::string("Ctrl+Shift+") + action.key; }

}  // namespace ui
