#pragma once
// Start of the socket layer and byte-order conversion.

#include <cstdint>

namespace platform {

// True when IPv4 datagram sockets can be had; false (last error set) otherwise.
bool StartSocketLayer();

// A 32-bit value from network byte order to this machine's order.
std::uint32_t NetworkToHostLong(std::uint32_t value);

}  // namespace platform
