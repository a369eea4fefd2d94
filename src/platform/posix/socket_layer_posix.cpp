#include "platform/last_error.h"
#include "platform/socket_layer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool StartSocketLayer() {
    // There is nothing to start on POSIX; what the start promises is that IPv4 datagram
    // sockets can be had, so make one and give it back.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetLastError(errno);
        return false;
    }
    ::close(fd);
    return true;
}

std::uint32_t NetworkToHostLong(std::uint32_t value) { return ntohl(value); }

}  // namespace platform
