#pragma once
// What discovery is doing, for the main window's status line.

#include <cstdint>
#include <string>

namespace discovery {

enum class DiscoveryState {
    NotStarted,
    Listening,
    PortBusy,  // another program holds the port; binding is tried again until it is free
    Stopped,   // for the rest of the run
};

struct DiscoveryStatus {
    DiscoveryState state = DiscoveryState::NotStarted;
    std::uint16_t port = 0;
    std::string portHolder;  // PortBusy: the holding program's name, when the system tells
    int portHolderPid = 0;
    int error = 0;  // Stopped: the errno value that stopped it
    bool receiveFailed = false;  // Stopped: by a failed receive (else the port could not be opened)
};

}  // namespace discovery
