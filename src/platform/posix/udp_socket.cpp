#include "platform/posix/udp_socket.h"

#include "platform/last_error.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int OpenBoundUdpSocket(std::uint32_t localAddress, std::uint16_t port, int extraTypeFlags) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | extraTypeFlags, 0);
    if (fd < 0) {
        SetLastError(errno);
        return -1;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(localAddress);
    local.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        SetLastError(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace platform
