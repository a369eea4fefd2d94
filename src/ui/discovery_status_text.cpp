#include "ui/discovery_status_text.h"

#include "discovery/device_list.h"

#include <cstring>

namespace ui {

namespace {

std::string Port(const discovery::DiscoveryStatus& status) { return "UDP port " + std::to_string(status.port); }

std::string Boards(int listed) {
    if (listed == 0) return "no boards listed";
    return std::to_string(listed) + (listed == 1 ? " board listed" : " boards listed");
}

}  // namespace

std::string DiscoveryStatusText(const discovery::DiscoveryStatus& status, int listed, bool full) {
    switch (status.state) {
    case discovery::DiscoveryState::NotStarted:
        return {};
    case discovery::DiscoveryState::Listening:
        if (full)
            return "Listening on " + Port(status) + ": list full at " +
                   std::to_string(discovery::DeviceList::kMaxDevices) + ", new boards are not listed";
        return "Listening on " + Port(status) + ": " + Boards(listed);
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
