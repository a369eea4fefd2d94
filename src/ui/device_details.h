#pragma once
// Which actions a board is offered: the ARM64 rule on its information text.

#include "discovery/device_record.h"

namespace ui {

// True when deviceInfo is exactly "ARM64": same case, nothing before or after.
bool IsArm64Device(const discovery::DeviceRecord& record);

}  // namespace ui
