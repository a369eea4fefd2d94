#include "ui/discovery_status_text.h"

#include "discovery/device_list.h"

#include <cstring>

namespace ui {

namespace {

std::string Port(const discovery::DiscoveryStatus& status) { return "UDP port " + std::to_string(status.port); }

std::string Boards(const BoardCount& count) {
    std::string text;
    if (count.filtered)
        text = std::to_string(count.shown) + " of " + std::to_string(count.listed) +
               (count.listed == 1 ? " board" : " boards");
    else if (count.listed == 0)
        text = "no boards listed";
    else
        text = std::to_string(count.listed) + (count.listed == 1 ? " board listed" : " boards listed");
    if (count.conflicts > 0)
        text += ", " + std::to_string(count.conflicts) + (count.conflicts == 1 ? " conflict" : " conflicts");
    return text;
}

}  // namespace

std::string DiscoveryStatusText(const discovery::DiscoveryStatus& status, const BoardCount& count,
                                bool full) {
    switch (status.state) {
    case discovery::DiscoveryState::NotStarted:
        return {};
    case discovery::DiscoveryState::Listening:
        if (full)
            return "Listening on " + Port(status) + ": list full at " +
                   std::to_string(discovery::DeviceList::kMaxDevices) + ", new boards are not listed";
        return "Listening on " + Port(status) + ": " + Boards(count);
    case discovery::DiscoveryState::PortBusy:
        if (status.portHolder.empty())
            return Port(status) + " is in use by another program; trying again";
        return Port(status) + " is in use by " + status.portHolder + " (pid " +
               std::to_string(status.portHolderPid) + "); trying again";
    case discovery::DiscoveryState::Stopped:
        if (status.receiveFailed)
            return "Discovery stopped: receiving failed (" + std::string(std::strerror(status.error)) + ")";
        return "Discovery stopped: cannot open " + Port(status) + " (" + std::strerror(status.error) + ")";
    }
    return {};
}

}  // namespace ui
