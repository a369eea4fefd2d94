#pragma once
// Which actions a board is offered: the ARM64 rule on its information text. ARM64 boards get
// the built-in actions for them (SSH, SFTP, SMB and Remote Desk); every other board the
// others (Telnet and FTP).

#include "discovery/device_record.h"
#include "ui/main_view.h"

namespace ui {

// True when deviceInfo is exactly "ARM64": same case, nothing before or after.
bool IsArm64Device(const discovery::DeviceRecord& record);

OfferedActions ActionsOffered(const discovery::DeviceRecord& record);

}  // namespace ui
