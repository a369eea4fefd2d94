#pragma once
// The windows' layout as data: every control with its kind, its part in the window, its text
// and its place in dialog units (a quarter of the font's average character width, an eighth
// of its height), in tab order. Each view builds its window from it, so both toolkits show
// the same window with the same texts and the same tab order.

#include <string>
#include <vector>

namespace ui {

enum class ControlKind { List, AddressField, TextField, Button, Label, GroupBox, StatusLine };

// What a control is in its window; the views find their controls by it.
enum class ControlPart {
    None,  // labels and group boxes nobody addresses
    DeviceList,
    Address,
    Mac,
    HostName,
    Info,
    Name,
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
    Ok,
    Cancel,
};

struct DialogRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ControlLayout {
    ControlKind kind;
    ControlPart part;
    std::string text;
    DialogRect rect;
    bool tabStop = true;
    bool shown = true;
    bool readOnly = false;      // text fields: the user cannot type into it
    bool defaultButton = false; // buttons: what Enter presses
    int maxLength = 0;          // text fields: at most this many characters; 0: no limit
};

// Menu commands: the main window's menu bar and the copy menu.
enum class MenuCommand { TargetUser, Version, CopyAddress, CopyMac, CopyHostName, CopyCommand };

struct MenuItemLayout {
    std::string text;
    MenuCommand command;
};

struct MenuLayout {
    std::string title;
    std::vector<MenuItemLayout> items;
};

struct WindowLayout {
    std::string caption;
    DialogRect frame;
    int fontPoints = 8;  // the system's dialog font, at this size
    bool minimizeBox = false;
    bool taskbarEntry = false;
    std::vector<MenuLayout> menuBar;
    std::vector<ControlLayout> controls;  // tab order
};

const WindowLayout& MainWindowLayout();
const WindowLayout& UserNameDialogLayout();
// The context menu of the device list and the details panel.
const MenuLayout& CopyMenuLayout();

}  // namespace ui
