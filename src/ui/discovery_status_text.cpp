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
    if (count.silent > 0) text += ", " + std::to_string(count.silent) + " silent";
    if (count.remembered > 0) text += ", " + std::to_string(count.remembered) + " not heard yet";
    return text;
}

std::string Sites(int sites) { return std::to_string(sites) + (sites == 1 ? " site" : " sites"); }

// Appended to the line of the port: nothing without a broker.
std::string Broker(const BrokerCount& broker) {
    using State = discovery::RemoteStatus::State;
    const discovery::RemoteStatus& status = broker.status;
    std::string text;
    switch (status.state) {
    case State::Off:
        // Returns at once, so dropped messages are not mentioned while the broker is off. A
        // reason, if there is one, starts a new sentence.
        return status.why.empty() ? std::string() : ". " + status.why;
    case State::Connecting: text = "; connecting to the broker"; break;
    case State::Connected: text = "; broker connected: " + Sites(broker.sites); break;
    case State::Down: text = "; broker down: " + status.why; break;
    }
    // Added in every state but Off, after the reason when the broker is down.
    if (status.dropped > 0)
        text += ", " + std::to_string(status.dropped) +
                (status.dropped == 1 ? " message dropped" : " messages dropped");
    return text;
}

std::string PortText(const discovery::DiscoveryStatus& status, const BoardCount& count, bool full,
                     const BrokerCount& broker) {
    switch (status.state) {
    case discovery::DiscoveryState::NotStarted:
        return {};
    case discovery::DiscoveryState::Listening:
        // The notice of a full list takes the place of the board count, so filter and conflict
        // numbers are not shown then.
        if (full)
            return "Listening on " + Port(status) + ": list full at " +
                   std::to_string(discovery::DeviceList::kMaxDevices) + ", new boards are not listed";
        return "Listening on " + Port(status) + ": " + Boards(count);
    case discovery::DiscoveryState::PortBusy: {
        // A relay on this machine may hold the port: its boards come through the broker.
        const std::string then = broker.InUse() ? ": this network's boards come from the broker"
                                                : "; trying again";
        // Without a known holder there is no name or pid to print, only that the port is taken.
        if (status.portHolder.empty()) return Port(status) + " is in use by another program" + then;
        return Port(status) + " is in use by " + status.portHolder + " (pid " +
               std::to_string(status.portHolderPid) + ")" + then;
    }
    case discovery::DiscoveryState::Stopped:
        // Tells a failure while receiving from a port that could not be opened; both explain
        // status.error through strerror.
        if (status.receiveFailed)
            return "Discovery stopped: receiving failed (" + std::string(std::strerror(status.error)) + ")";
        return "Discovery stopped: cannot open " + Port(status) + " (" + std::strerror(status.error) + ")";
    }
    // Reached only by a value outside the named states; the switch has no default.
    return {};
}

}  // namespace

std::string DiscoveryStatusText(const discovery::DiscoveryStatus& status, const BoardCount& count,
                                bool full, const BrokerCount& broker) {
    // Without this test a broker text could stand alone, beginning with its "; ".
    if (status.state == discovery::DiscoveryState::NotStarted) return {};
    return PortText(status, count, full, broker) + Broker(broker);
}

}  // namespace ui
