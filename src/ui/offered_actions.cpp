#include "ui/offered_actions.h"

#include <cstring>

namespace ui {

bool IsArm64Device(const discovery::DeviceRecord& record) {
    // The record's text may fill all 64 bytes without a terminator; never read past them.
    return std::strncmp(record.deviceInfo, "ARM64", sizeof record.deviceInfo) == 0;
}

OfferedActions ActionsOffered(const discovery::DeviceRecord& record) {
    const bool arm64 = IsArm64Device(record);
    OfferedActions offered;
    offered.telnet = !arm64;
    offered.ftp = !arm64;
    offered.smb = arm64;
    offered.ssh = arm64;
    offered.remoteDesk = arm64;
    offered.sftp = arm64;
    return offered;
}

}  // namespace ui
