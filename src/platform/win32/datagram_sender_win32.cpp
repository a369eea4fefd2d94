/*
 * Sends UDP datagrams from a chosen local address and turns host names into IPv4 numbers. The
 * resolved address and the target given to SendTo are both in host byte order, so one can be
 * passed straight to the other. Open has to succeed before SendTo, since both use the one socket
 * in Impl; ResolveIPv4 needs no sender and sees to Winsock itself.
 */
#include "platform/datagram_sender.h"

#include "platform/win32/udp_socket_win32.h"
#include "platform/win32/winsock_start.h"

#include <ws2tcpip.h>

namespace platform {

Result<std::uint32_t> ResolveIPv4(const std::string& host) {
    if (const Status started = EnsureWinsock(); !started) return Error{started.error()};
    addrinfo hints{};
    // Only IPv4 results are asked for, which is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), nullptr, &hints, &found); error != 0)
        return Error{error};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const std::uint32_t resolved = ntohl(address->sin_addr.s_addr);
    freeaddrinfo(found);
    return resolved;
}

struct DatagramSender::Impl {
    UdpSocket socket;
};

DatagramSender::DatagramSender() : impl_(std::make_unique<Impl>()) {}
DatagramSender::~DatagramSender() = default;

Status DatagramSender::Open(std::uint32_t localAddress) {
    Close();
    const Result<SOCKET> opened = OpenUdpSocket(localAddress, 0);
    if (!opened) return Error{opened.error()};
    impl_->socket.Reset(*opened);
    // Boards announce by broadcast; without the option the system refuses such a target.
    const BOOL on = TRUE;
    if (setsockopt(impl_->socket.get(), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on),
                   sizeof on) == SOCKET_ERROR) {
        const int error = WSAGetLastError();
        Close();
        return Error{error};
    }
    return {};
}

Status DatagramSender::SendTo(const void* data, int size, std::uint32_t address,
                              std::uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    const int sent = sendto(impl_->socket.get(), static_cast<const char*>(data), size, 0,
                            reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (sent == SOCKET_ERROR) return Error{WSAGetLastError()};
    // A datagram that was accepted only in part counts as a failure too.
    if (sent != size) return Error{WSAEMSGSIZE};
    return {};
}

void DatagramSender::Close() { impl_->socket.Close(); }

}  // namespace platform
