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

int ReceiveUdpDatagram(int fd, void* buffer, int size, std::uint32_t& senderNetworkOrder) {
    sockaddr_in sender{};
    socklen_t senderLength = sizeof sender;
    ssize_t n;
    do {
        // MSG_TRUNC: the result is the datagram's real length, so an oversize one shows.
        n = ::recvfrom(fd, buffer, static_cast<std::size_t>(size), MSG_TRUNC,
                       reinterpret_cast<sockaddr*>(&sender), &senderLength);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        SetLastError(errno == EAGAIN ? EWOULDBLOCK : errno);
        return -1;
    }
    if (n > size) {
        SetLastError(EMSGSIZE);
        return -1;
    }
    senderNetworkOrder = sender.sin_addr.s_addr;
    return static_cast<int>(n);
}

}  // namespace platform
