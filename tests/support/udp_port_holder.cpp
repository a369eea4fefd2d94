/*
 * Binds a datagram socket and keeps it open; any failed step leaves holds() false.
 */
#include "support/udp_port_holder.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

UdpPortHolder::UdpPortHolder(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    socklen_t length = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        release();
        return;
    }
    // Read back through getsockname, since asking for port 0 binds one the kernel chose.
    port_ = ntohs(a.sin_port);
}

void UdpPortHolder::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
