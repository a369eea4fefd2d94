#pragma once
// Who holds a local UDP port, as far as the system tells this user.

#include <cstdint>
#include <string>

namespace platform {

// The name and process id of a program with a UDP socket bound to the port (IPv4 or IPv6);
// an empty name when none can be seen (the holder belongs to another user, or is gone).
struct PortHolder {
    std::string name;
    int pid = 0;
};

PortHolder FindUdpPortHolder(std::uint16_t port);

}  // namespace platform
