/*
 * Opens bound IPv4 UDP sockets and receives single datagrams from them. Callers pass and get
 * addresses in host byte order; the conversion to and from network order happens here. Failures
 * come back as errno values.
 */
#include "platform/posix/udp_socket.h"

#include "platform/posix/system_calls.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

namespace platform {

Result<UniqueFd> OpenBoundUdpSocket(std::uint32_t localAddress, std::uint16_t port, int extraTypeFlags) {
    UniqueFd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | extraTypeFlags, 0));
    if (!fd) return Error{errno};
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(localAddress);
    local.sin_port = htons(port);
    // errno is read into the Error before fd's destructor closes the socket, so the close cannot
    // overwrite it.
    if (Sys().bind(fd.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) return Error{errno};
    return fd;
}

Result<ReceivedDatagram> ReceiveUdpDatagram(int fd, void* buffer, int size) {
    sockaddr_in sender{};
    socklen_t senderLength = sizeof sender;
    ssize_t n;
    do {
        // MSG_TRUNC: the result is the datagram's real length, so an oversize one shows.
        n = Sys().recvfrom(fd, buffer, static_cast<std::size_t>(size), MSG_TRUNC,
                       reinterpret_cast<sockaddr*>(&sender), &senderLength);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Error{errno == EAGAIN ? EWOULDBLOCK : errno};
    // With size 512 and a datagram of 600 bytes, n is 600: the cut data is refused, not returned
    // as whole.
    if (n > size) return Error{EMSGSIZE};
    return ReceivedDatagram{static_cast<int>(n), ntohl(sender.sin_addr.s_addr)};
}

}  // namespace platform
