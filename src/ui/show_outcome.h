#pragma once
// An operation's outcome shown on the main window: each failure a warning, in its order.

#include "sessions/outcome.h"
#include "ui/main_view.h"

#include <string>

namespace ui {

inline void ShowOutcome(MainView& view, const sessions::Outcome& outcome) {
    for (const std::string& failure : outcome.failures) view.ShowMessage(failure, MessageKind::Warning);
}

}  // namespace ui
