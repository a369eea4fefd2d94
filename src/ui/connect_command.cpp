/*
 * Chooses ssh or telnet by the ARM64 test and hands over the arguments separately, so that
 * CommandText can quote each; for telnet targetUser goes unused.
 */
#include "ui/connect_command.h"

#include "discovery/announcement.h"
#include "platform/command_text.h"
#include "ui/offered_actions.h"

namespace ui {

std::string ConnectCommand(const discovery::DeviceRecord& record, const std::string& targetUser) {
    const std::string address = discovery::FormatDottedAddress(record.ipAddress);
    if (IsArm64Device(record)) return platform::CommandText({"ssh", targetUser + "@" + address});
    return platform::CommandText({"telnet", address});
}

}  // namespace ui
