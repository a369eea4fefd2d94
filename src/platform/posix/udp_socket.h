#pragma once
// An IPv4 datagram socket bound to an address and port (0 and 0: any address, any port), and
// the receive of one datagram from it.

#include "platform/datagram.h"
#include "platform/posix/unique_fd.h"
#include "platform/result.h"

#include <cstdint>

namespace platform {

// extraTypeFlags adds to SOCK_DGRAM | SOCK_CLOEXEC (e.g. SOCK_NONBLOCK).
Result<UniqueFd> OpenBoundUdpSocket(std::uint32_t localAddress, std::uint16_t port, int extraTypeFlags);

// Receives one datagram. Fails with EWOULDBLOCK when none was waiting on a non-blocking
// socket, EMSGSIZE for a datagram longer than size (its excess is discarded).
Result<ReceivedDatagram> ReceiveUdpDatagram(int fd, void* buffer, int size);

}  // namespace platform
