#pragma once
// The Win32 windows' dialog templates as data: every control with its kind, its part in the
// window, its text and its place in dialog units (a quarter of the font's average character
// width, an eighth of its height), in tab order; the menus with their items.

#include "ui/window_parts.h"

#include <string>
#include <vector>

namespace ui {

enum class ControlKind { List, AddressField, TextField, Button, Label, GroupBox, StatusLine };

// How a control follows the window's right or bottom edge as the window is resized from its
// layout size: it stays where it is, moves with the edge, or grows with it.
enum class Follow { Stay, Move, Grow };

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
    Follow horizontal = Follow::Stay;  // with the window's right edge
    Follow vertical = Follow::Stay;    // with its bottom edge
};

// Menu commands: the main window's menu bar and the board menu.
enum class MenuCommand {
    TargetUser,
    Version,
    CopyAddress,
    CopyMac,
    CopyHostName,
    CopyCommand,
    EditUserActions,
    RememberBoards,  // checked while known boards are remembered
    Notify,          // checked while boards are told as desktop notifications
    BoardNotify,     // the board menu's: checked while the chosen board is told; greyed without one
    Find,            // focuses the filter field
    RemoveSilent,
    Forget,
    EditNotes,  // the chosen board's notes
    SaveList,
    Separator,
    BuiltInActions,  // the built-in actions go here, in their buttons' order, with their shortcuts
    UserActions,  // the user's own actions go here, one item each, in their order
};

struct MenuItemLayout {
    std::string text;
    MenuCommand command;
    std::string shortcut = {};  // e.g. "Ctrl+F"; empty: none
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
    bool resizable = false;  // frame is then the smallest size, and the size it opens at
    ControlPart initialFocus = ControlPart::None;  // None: the first tab stop
};

const WindowLayout& MainWindowLayout();
const WindowLayout& UserNameDialogLayout();
const WindowLayout& BoardNotesDialogLayout();
// The context menu of the device list and the details panel.
const MenuLayout& BoardMenuLayout();

}  // namespace ui
