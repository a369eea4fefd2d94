#include "ui/win32/window_layout_win32.h"

namespace ui {

namespace {

ControlLayout Field(ControlPart part, DialogRect rect, bool readOnly = true) {
    return {ControlKind::TextField, part, "", rect, true, true, readOnly};
}

ControlLayout Label(const char* text, DialogRect rect) {
    return {ControlKind::Label, ControlPart::None, text, rect, false};
}

ControlLayout Group(const char* text, DialogRect rect) {
    return {ControlKind::GroupBox, ControlPart::None, text, rect, false};
}

ControlLayout Button(ControlPart part, const char* text, DialogRect rect) {
    return {ControlKind::Button, part, text, rect};
}

ControlLayout Grows(ControlLayout control, Follow horizontal, Follow vertical) {
    control.horizontal = horizontal;
    control.vertical = vertical;
    return control;
}

// The details panel's labels keep to the right edge with their fields.
ControlLayout Moves(ControlLayout control) { return Grows(control, Follow::Move, Follow::Stay); }

}  // namespace

const WindowLayout& MainWindowLayout() {
    static const WindowLayout layout = [] {
        WindowLayout main{
            "Tarnlight",
            {0, 0, 422, 238},  // the smallest size, and the size the window first opens at
            8,
            true,
            true,
            {{"&Settings",
              {{"&Target Username", MenuCommand::TargetUser},
               {"&Own actions...", MenuCommand::EditUserActions},
               {"&Remember boards", MenuCommand::RememberBoards},
               {"&Notify me", MenuCommand::Notify}}},
             {"&Boards",
              // N, as the find field's label has it: F is Forget's.
              {{"Fi&nd", MenuCommand::Find, "Ctrl+F"},
               {"Remove &silent boards...", MenuCommand::RemoveSilent},
               {"&Forget board", MenuCommand::Forget},
               {"", MenuCommand::Separator},
               {"Save list &as...", MenuCommand::SaveList}}},
             {"A&ctions",
              {{"", MenuCommand::BuiltInActions},
               {"", MenuCommand::Separator},
               {"", MenuCommand::UserActions}}},
             {"&About", {{"&Version", MenuCommand::Version}}}},
            {
                Label("Fi&nd:", {6, 6, 26, 8}),
                // Before the list in tab order, so Shift+Tab from the list reaches it.
                Grows(Field(ControlPart::Filter, {32, 4, 232, 13}, false), Follow::Grow,
                      Follow::Stay),
                Grows({ControlKind::List, ControlPart::DeviceList, "", {13, 31, 244, 128}},
                      Follow::Grow, Follow::Grow),
                // Read-only rather than disabled, so its text is readable and can be selected;
                // no tab stop, so Tab still passes it by. The details' fields are wide enough
                // for a MAC address, and this one for three digits in each of its four fields,
                // which split its width.
                Grows({ControlKind::AddressField, ControlPart::Address, "", {324, 31, 92, 13},
                       false, true, true},
                      Follow::Move, Follow::Stay),
                Grows(Field(ControlPart::Mac, {324, 47, 92, 13}), Follow::Move, Follow::Stay),
                Grows(Field(ControlPart::HostName, {324, 63, 92, 13}), Follow::Move,
                      Follow::Stay),
                Grows(Field(ControlPart::Info, {324, 79, 92, 13}), Follow::Move, Follow::Stay),
                Grows(Field(ControlPart::Name, {324, 95, 92, 13}), Follow::Move, Follow::Stay),
                Grows(Field(ControlPart::Site, {324, 111, 92, 13}), Follow::Move, Follow::Stay),
                Grows(Field(ControlPart::LastHeard, {324, 127, 92, 13}), Follow::Move,
                      Follow::Stay),
                Grows(Field(ControlPart::Conflict, {324, 143, 92, 13}), Follow::Move,
                      Follow::Stay),
                Grows(Button(ControlPart::Telnet, "Telnet", {139, 183, 50, 14}), Follow::Stay,
                      Follow::Move),
                Grows(Button(ControlPart::Clear, "Clear", {6, 208, 50, 14}), Follow::Stay,
                      Follow::Move),
                Grows(Button(ControlPart::Exit, "Exit", {64, 208, 50, 14}), Follow::Stay,
                      Follow::Move),
                Moves(Label("Device Name:", {270, 95, 52, 13})),
                Moves(Label("Device Info:", {270, 79, 52, 13})),
                Grows(Group("Available Devices", {6, 20, 258, 143}), Follow::Grow, Follow::Grow),
                Grows(Group("Device information", {266, 20, 150, 143}), Follow::Move,
                      Follow::Stay),
                Moves(Label("IP address:", {270, 31, 52, 13})),
                Moves(Label("MAC address:", {270, 47, 52, 13})),
                Moves(Label("Ident:", {270, 63, 52, 13})),
                Moves(Label("Last heard:", {270, 127, 52, 13})),
                Moves(Label("Conflict:", {270, 143, 52, 13})),
                Moves(Label("Site:", {270, 111, 52, 13})),
                Grows(Group("Actions", {6, 166, 410, 37}), Follow::Grow, Follow::Move),
                // Never shown and never offered; kept so the window's controls stay as they were.
                {ControlKind::Button, ControlPart::None, "reg save", {328, 183, 51, 14}, true,
                 false},
                Grows(Button(ControlPart::Ftp, "FTP", {202, 183, 50, 14}), Follow::Stay,
                      Follow::Move),
                Grows(Button(ControlPart::Ssh, "SSH", {13, 183, 50, 14}), Follow::Stay,
                      Follow::Move),
                Grows(Button(ControlPart::RemoteDesk, "Remote Desk", {328, 183, 50, 14}),
                      Follow::Stay, Follow::Move),
                Grows(Button(ControlPart::Smb, "SMB", {265, 183, 50, 14}), Follow::Stay,
                      Follow::Move),
                Grows(Button(ControlPart::Sftp, "SFTP", {76, 183, 50, 14}), Follow::Stay,
                      Follow::Move),
                // Last and no tab stop: the tab order of the rows above is unchanged.
                Grows({ControlKind::StatusLine, ControlPart::Status, "", {6, 226, 410, 10}, false},
                      Follow::Grow, Follow::Move),
            },
        };
        main.resizable = true;
        main.initialFocus = ControlPart::DeviceList;
        return main;
    }();
    return layout;
}

const WindowLayout& UserNameDialogLayout() {
    static const WindowLayout layout{
        "Tarnlight - SSH User",
        {0, 0, 125, 87},
        8,
        false,
        false,
        {},
        {
            {ControlKind::Button, ControlPart::Ok, "OK", {7, 42, 50, 14}, true, true, false, true},
            Button(ControlPart::Cancel, "Cancel", {68, 42, 50, 14}),
            Label("Default Target Username", {7, 7, 82, 8}),
            // 99 characters: what the stored name has always been limited to.
            {ControlKind::TextField, ControlPart::UserName, "", {7, 20, 111, 14}, true, true, false,
             false, 99},
            // Empty until a name typed would be refused; three lines of the reason.
            {ControlKind::Label, ControlPart::UserNameProblem, "", {7, 60, 111, 24}, false},
        },
    };
    return layout;
}

const WindowLayout& BoardNotesDialogLayout() {
    // Each label stands before its field: its mnemonic goes to the field.
    static const WindowLayout layout{
        "Tarnlight - Notes",
        {0, 0, 240, 156},
        8,
        false,
        false,
        {},
        {
            {ControlKind::Label, ControlPart::NotesBoard, "", {7, 7, 226, 8}, false},
            Label("&Note:", {7, 21, 226, 8}),
            {ControlKind::TextField, ControlPart::Note, "", {7, 31, 226, 14}, true, true, false, false, 1000},
            Label("&Tags (comma-separated):", {7, 49, 226, 8}),
            {ControlKind::TextField, ControlPart::Tags, "", {7, 59, 226, 14}, true, true, false, false, 300},
            Label("&Login (empty: the default target username):", {7, 77, 226, 8}),
            {ControlKind::TextField, ControlPart::Login, "", {7, 87, 226, 14}, true, true, false, false, 99},
            // Empty until a login typed would be refused; two lines of the reason.
            {ControlKind::Label, ControlPart::LoginProblem, "", {7, 104, 226, 16}, false},
            {ControlKind::Label, ControlPart::NotesKept, "", {7, 122, 226, 8}, false},
            {ControlKind::Button, ControlPart::Ok, "OK", {129, 135, 50, 14}, true, true, false, true},
            Button(ControlPart::Cancel, "Cancel", {183, 135, 50, 14}),
        },
    };
    return layout;
}

const MenuLayout& BoardMenuLayout() {
    static const MenuLayout menu{"Board",
                                 {{"Copy &IP address", MenuCommand::CopyAddress},
                                  {"Copy &MAC address", MenuCommand::CopyMac},
                                  {"Copy &host name", MenuCommand::CopyHostName},
                                  {"Copy comm&and", MenuCommand::CopyCommand},
                                  {"", MenuCommand::Separator},
                                  {"", MenuCommand::UserActions},
                                  {"", MenuCommand::Separator},
                                  {"Edit &notes...", MenuCommand::EditNotes},
                                  {"&Forget board", MenuCommand::Forget},
                                  {"No&tify about this board", MenuCommand::BoardNotify}}};
    return menu;
}

}  // namespace ui
