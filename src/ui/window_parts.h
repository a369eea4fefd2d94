#pragma once
// The parts of the main window and its user-name dialog that both views have: what the views
// and their tests address a control by.

namespace ui {

enum class ControlPart {
    None,  // labels and group boxes nobody addresses
    Filter,
    DeviceList,
    Address,
    Mac,
    HostName,
    Info,
    Name,
    Site,
    LastHeard,
    Conflict,
    Telnet,
    Clear,
    Exit,
    Ftp,
    Ssh,
    RemoteDesk,
    Smb,
    Sftp,
    Status,
    UserName,
    UserNameProblem,  // why the typed name cannot be stored
    Ok,
    Cancel,
    // The notes dialog.
    NotesBoard,  // which board
    Note,
    Tags,
    Login,
    LoginProblem,  // why the typed login cannot be kept
    NotesKept,     // where what is confirmed is kept
};

}  // namespace ui
