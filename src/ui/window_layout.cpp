#include "ui/window_layout.h"

namespace ui {

namespace {

ControlLayout Field(ControlPart part, DialogRect rect) {
    return {ControlKind::TextField, part, "", rect, true, true, true};
}

// The closing false is tabStop: Tab passes labels by. The part is None, so no view can look one up
// by its part.
ControlLayout Label(const char* text, DialogRect rect) {
    return {ControlKind::Label, ControlPart::None, text, rect, false};
}

ControlLayout Group(const char* text, DialogRect rect) {
    return {ControlKind::GroupBox, ControlPart::None, text, rect, false};
}

// Leaves the remaining members at their defaults: a shown tab stop that Enter does not press by
// default.
ControlLayout Button(ControlPart part, const char* text, DialogRect rect) {
    return {ControlKind::Button, part, text, rect};
}

}  // namespace

const WindowLayout& MainWindowLayout() {
    static const WindowLayout layout{
        "Tarnlight",
        {0, 0, 275, 205},  // the status line's 12 units under the buttons
        8,
        true,
        true,
        {{"Settings", {{"Target Username", MenuCommand::TargetUser}}},
         {"About", {{"Version", MenuCommand::Version}}}},
        {
            {ControlKind::List, ControlPart::DeviceList, "", {13, 18, 91, 95}},
            // Read-only rather than disabled, so its text is readable and can be selected; no
            // tab stop, so Tab still passes it by.
            {ControlKind::AddressField, ControlPart::Address, "", {176, 18, 85, 14}, false, true,
             true},
            Field(ControlPart::Mac, {176, 38, 85, 14}),
            Field(ControlPart::HostName, {176, 58, 85, 14}),
            Field(ControlPart::Info, {176, 78, 85, 14}),
            Field(ControlPart::Name, {176, 98, 85, 14}),
            Button(ControlPart::Telnet, "Telnet", {13, 151, 50, 14}),
            Button(ControlPart::Clear, "Clear", {79, 175, 50, 14}),
            Button(ControlPart::Exit, "Exit", {137, 175, 50, 14}),
            Label("Device Name:", {125, 98, 51, 15}),
            Label("Device Info:", {125, 78, 51, 15}),
            Group("Available Devices", {6, 7, 106, 113}),
            Group("Device information", {118, 7, 151, 113}),
            Label("IP address:", {125, 18, 51, 15}),
            Label("MAC address:", {125, 38, 51, 15}),
            Label("Ident:", {125, 58, 51, 15}),
            Group("Actions", {6, 122, 263, 50}),
            // Never shown and never offered; kept so the window's controls stay as they were.
            {ControlKind::Button, ControlPart::None, "reg save", {202, 151, 51, 14}, true, false},
            Button(ControlPart::Ftp, "FTP", {76, 151, 50, 14}),
            Button(ControlPart::Ssh, "SSH", {13, 132, 50, 14}),
            Button(ControlPart::RemoteDesk, "Remote Desk", {202, 132, 50, 14}),
            Button(ControlPart::Smb, "SMB", {139, 132, 50, 14}),
            Button(ControlPart::Sftp, "SFTP", {76, 132, 50, 14}),
            // Last and no tab stop: the tab order of the rows above is unchanged.
            {ControlKind::StatusLine, ControlPart::Status, "", {6, 193, 263, 10}, false},
        },
    };
    return layout;
}

// A window of fixed size, so its controls need no Follow values. The four flags after a rectangle
// are tabStop, shown, readOnly and defaultButton: only OK sets the last one, so Enter confirms.
// The number after the name field's flags is its maxLength.
const WindowLayout& UserNameDialogLayout() {
    static const WindowLayout layout{
        "Tarnlight - SSH User",
        {0, 0, 125, 63},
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
        },
    };
    return layout;
}

const MenuLayout& CopyMenuLayout() {
    static const MenuLayout menu{"Copy",
                                 {{"Copy IP address", MenuCommand::CopyAddress},
                                  {"Copy MAC address", MenuCommand::CopyMac},
                                  {"Copy host name", MenuCommand::CopyHostName},
                                  {"Copy command", MenuCommand::CopyCommand}}};
    return menu;
}

}  // namespace ui
