/*
 * Turns host names into IPv4 addresses and sends UDP datagrams to them. Addresses pass between the
 * functions in host byte order and are swapped only at the system calls, so the result of
 * ResolveIPv4 can go straight into SendTo. Open has to succeed before SendTo; the socket in Impl
 * is the state they share.
 */
#include "platform/datagram_sender.h"
#include "platform/posix/system_calls.h"
#include "platform/posix/udp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

namespace platform {

namespace {

struct AddressInfoFree {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

}  // namespace

Result<std::uint32_t> ResolveIPv4(const std::string& host) {
    in_addr numeric{};
    if (::inet_pton(AF_INET, host.c_str(), &numeric) == 1) return ntohl(numeric.s_addr);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int failed = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // Takes the list over before the result is checked, so each return below frees it; a null list
    // is not passed to the deleter.
    const std::unique_ptr<addrinfo, AddressInfoFree> owned(found);
    // getaddrinfo's own codes are no errno values; what the caller can say is "no such host".
    if (failed != 0 || !found) return Error{EHOSTUNREACH};
    // The first entry is used; the hints limit the list to AF_INET, which makes the cast to
    // sockaddr_in valid.
    return ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
}

struct DatagramSender::Impl {
    UniqueFd fd;
};

DatagramSender::DatagramSender() : impl_(std::make_unique<Impl>()) {}

DatagramSender::~DatagramSender() = default;

Status DatagramSender::Open(std::uint32_t localAddress) {
    Close();
    // Port 0 lets the system choose the local port.
    Result<UniqueFd> fd = OpenBoundUdpSocket(localAddress, 0, 0);
    if (!fd) return Error{fd.error()};
    // Boards announce by broadcast; without the option the system refuses such a target (EACCES).
    const int on = 1;
    if (::setsockopt(fd.value().get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) return Error{errno};
    // Stored only after the option is set, so a failed Open leaves the sender closed.
    impl_->fd = std::move(fd).value();
    return {};
}

Status DatagramSender::SendTo(const void* data, int size, std::uint32_t address, std::uint16_t port) {
    if (!impl_->fd) return Error{EBADF};
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(address);
    target.sin_port = htons(port);
    ssize_t sent;
    do {
        // A signal that interrupts the call before anything is sent is no failure; the same
        // datagram is tried again.
        sent = Sys().sendto(impl_->fd.get(), data, static_cast<std::size_t>(size), 0,
                        reinterpret_cast<const sockaddr*>(&target), sizeof target);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) return Error{errno};
    if (sent != size) return Error{EMSGSIZE};
    return {};
}

void DatagramSender::Close() { impl_->fd.reset(); }

}  // namespace platform
