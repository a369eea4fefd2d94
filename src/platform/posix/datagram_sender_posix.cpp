#include "platform/datagram_sender.h"
#include "platform/last_error.h"
#include "platform/posix/udp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool ResolveIPv4(const std::string& host, std::uint32_t& address) {
    in_addr numeric{};
    if (::inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
        address = ntohl(numeric.s_addr);
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        SetLastError(EHOSTUNREACH);
        return false;
    }
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return true;
}

DatagramSender::~DatagramSender() { Close(); }

bool DatagramSender::Open(std::uint32_t localAddress) {
    Close();
    fd_ = OpenBoundUdpSocket(localAddress, 0, 0);
    return fd_ >= 0;
}

bool DatagramSender::SendTo(const void* data, int size, std::uint32_t address, std::uint16_t port) {
    if (fd_ < 0) {
        SetLastError(EBADF);
        return false;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address);
    target.sin_port = htons(port);
    ssize_t sent;
    do {
        sent = ::sendto(fd_, data, static_cast<std::size_t>(size), 0,
                        reinterpret_cast<const sockaddr*>(&target), sizeof target);
    } while (sent < 0 && errno == EINTR);
    if (sent != size) {
        SetLastError(sent < 0 ? errno : EMSGSIZE);
        return false;
    }
    return true;
}

void DatagramSender::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
