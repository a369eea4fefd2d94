#pragma once
// The built-in session actions as one table: each one's button, which boards are offered it,
// and what it starts. The views build their buttons from it; a new action is a new row (and
// the client it starts, in sessions).

#include "discovery/device_record.h"
#include "sessions/outcome.h"
#include "sessions/sessions.h"
#include "ui/main_view.h"
#include "ui/window_parts.h"

#include <array>

namespace ui {

struct BuiltInAction {
    Action action;
    ControlPart part;    // its button
    const char* label;   // the button's text
    int place;           // the button's place in the row, from the left
    bool forArm64;       // offered to ARM64 boards; otherwise to every other board
    sessions::Outcome (*start)(sessions::Sessions& sessions, const discovery::DeviceRecord& board);
};

// In the buttons' tab order; on a double click a board starts the first it is offered.
const std::array<BuiltInAction, kActionCount>& BuiltInActions();

const BuiltInAction& BuiltInActionOf(Action action);

}  // namespace ui
