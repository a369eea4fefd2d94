#pragma once
// The built-in session actions as one table: each one's button, its item in the Actions menu,
// which boards are offered it, and what it starts. The views build their buttons and menu
// items from it; a new action is a new row (and the client it starts, in sessions).

#include "discovery/device_record.h"
#include "sessions/outcome.h"
#include "sessions/sessions.h"
#include "ui/main_view.h"
#include "ui/window_parts.h"

#include <array>
#include <string>

namespace ui {

struct BuiltInAction {
    Action action;
    ControlPart part;    // its button
    const char* label;   // the button's text
    int place;           // the button's place in the row, from the left; the menu's order too
    const char* menuText;  // the Actions menu's item: the label with its mnemonic
    char key;            // Ctrl+Shift and this letter (the mnemonic's) start it
    bool forArm64;       // offered to ARM64 boards; otherwise to every other board
    bool logsIn;         // as the board's login, or the target user
    // login: the board's own; empty for the target user (only the actions that log in use it).
    sessions::Outcome (*start)(sessions::Sessions& sessions, const discovery::DeviceRecord& board,
                               const std::string& login);
};

// In the buttons' tab order; on a double click a board starts the first it is offered.
const std::array<BuiltInAction, kActionCount>& BuiltInActions();

const BuiltInAction& BuiltInActionOf(Action action);

// In the order of their buttons in the row.
std::array<const BuiltInAction*, kActionCount> BuiltInActionsByPlace();

// "Ctrl+Shift+S": the action's shortcut as a menu shows it.
std::string ShortcutText(const BuiltInAction& action);

}  // namespace ui
