#pragma once
// The shell command that reaches a board the way its first action does: ssh as the target
// user for an ARM64 board, telnet for any other. Text for the user to copy and paste; the
// actions themselves start their clients without a shell.

#include "discovery/device_record.h"

#include <string>

namespace ui {

// "ssh Qel@192.168.1.20" or "telnet 192.168.1.20". A login that a shell would split or
// expand is quoted: ssh 'my user@192.168.1.20'.
std::string ConnectCommand(const discovery::DeviceRecord& record, const std::string& targetUser);

}  // namespace ui
