#pragma once
// An IPv4 datagram socket bound to an address and port (0 and 0: any address, any port).

#include <cstdint>

namespace platform {

// extraTypeFlags adds to SOCK_DGRAM | SOCK_CLOEXEC (e.g. SOCK_NONBLOCK). Returns the
// descriptor, or -1 with the last error set and nothing left open.
int OpenBoundUdpSocket(std::uint32_t localAddress, std::uint16_t port, int extraTypeFlags);

}  // namespace platform
