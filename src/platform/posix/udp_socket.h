#pragma once
// An IPv4 datagram socket bound to an address and port (0 and 0: any address, any port), and
// the receive of one datagram from it.

#include <cstdint>

namespace platform {

// extraTypeFlags adds to SOCK_DGRAM | SOCK_CLOEXEC (e.g. SOCK_NONBLOCK). Returns the
// descriptor, or -1 with the last error set and nothing left open.
int OpenBoundUdpSocket(std::uint32_t localAddress, std::uint16_t port, int extraTypeFlags);

// Receives one datagram: its length (0 for an empty one) with the sender's address in network
// byte order; -1 with the last error set: EWOULDBLOCK when none was waiting on a non-blocking
// socket, EMSGSIZE for a datagram longer than size (its excess is discarded).
int ReceiveUdpDatagram(int fd, void* buffer, int size, std::uint32_t& senderNetworkOrder);

}  // namespace platform
