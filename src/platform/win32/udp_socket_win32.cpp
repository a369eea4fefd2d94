/*
 * Opens bound IPv4 datagram sockets and receives single datagrams, reporting failures as Winsock
 * error codes. While opening, a UdpSocket guards the handle, so a failed bind closes it; Release
 * then passes ownership to the caller.
 */
#include "platform/win32/udp_socket_win32.h"

#include "platform/win32/winsock_start.h"

namespace platform {

Result<SOCKET> OpenUdpSocket(std::uint32_t address, std::uint16_t port) {
    if (const Status started = EnsureWinsock(); !started) return Error{started.error()};
    UdpSocket socket(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    if (!socket.open()) return Error{WSAGetLastError()};
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    local.sin_port = htons(port);
    if (bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return Error{WSAGetLastError()};
    return socket.Release();
}

Result<ReceivedDatagram> ReceiveUdp(SOCKET socket, void* buffer, int size) {
    sockaddr_in from{};
    int fromLength = sizeof from;
    const int n = recvfrom(socket, static_cast<char*>(buffer), size, 0,
                           reinterpret_cast<sockaddr*>(&from), &fromLength);
    // A count of 0 is a valid empty datagram, not an error or a closed connection.
    if (n == SOCKET_ERROR) return Error{WSAGetLastError()};
    return ReceivedDatagram{n, ntohl(from.sin_addr.s_addr)};
}

}  // namespace platform
