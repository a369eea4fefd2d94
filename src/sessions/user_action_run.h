#pragma once
// Running one of the user's own actions toward a board: each placeholder replaced by the
// board's value (one placeholder stays one argument), each value checked as the built-in
// actions check theirs, the program started without a shell. A failure is told with what ran
// and why.

#include "discovery/device_record.h"
#include "platform/process.h"
#include "sessions/outcome.h"
#include "sessions/user_actions.h"

#include <string>
#include <variant>

namespace sessions {

// The start the action makes toward the board, as the user named: or why it cannot be made
// (a value that fails its check).
std::variant<platform::ProgramStart, std::string> ExpandUserAction(
    const UserAction& action, const discovery::DeviceRecord& board, const std::string& user);

// Expands and starts it; {user} is the default target user, read only when the action uses it.
Outcome RunUserAction(const UserAction& action, const discovery::DeviceRecord& board);

}  // namespace sessions
