#include "ui/offered_actions.h"

#include "ui/built_in_actions.h"

#include <cstring>

namespace ui {

bool IsArm64Device(const discovery::DeviceRecord& record) {
    // The record's text may fill all 64 bytes without a terminator; never read past them.
    return std::strncmp(record.deviceInfo, "ARM64", sizeof record.deviceInfo) == 0;
}

OfferedActions ActionsOffered(const discovery::DeviceRecord& record) {
    const bool arm64 = IsArm64Device(record);
    OfferedActions offered;
    for (const BuiltInAction& action : BuiltInActions())
        offered.builtIn[static_cast<std::size_t>(action.action)] = action.forArm64 == arm64;
    return offered;
}

}  // namespace ui
