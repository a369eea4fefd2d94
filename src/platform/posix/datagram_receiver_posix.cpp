#include "platform/datagram_receiver.h"
#include "platform/last_error.h"
#include "platform/posix/udp_socket.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform {

DatagramReceiver::~DatagramReceiver() { Close(); }

bool DatagramReceiver::Open(std::uint16_t port) {
    Close();
    fd_ = OpenBoundUdpSocket(0 /* every local address */, port, SOCK_NONBLOCK);
    return fd_ >= 0;
}

WaitResult DatagramReceiver::Wait(int timeoutMs) {
    pollfd watched{};
    watched.fd = fd_;
    watched.events = POLLIN;
    timespec limit{};
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
    // Every signal may come in while waiting, and only then (see stop_signals.h).
    sigset_t none;
    sigemptyset(&none);
    const int n = ::ppoll(&watched, 1, timeoutMs < 0 ? nullptr : &limit, &none);
    if (n > 0) return WaitResult::Ready;
    if (n == 0) return WaitResult::TimedOut;
    // EINTR; any other failure shows up in the receive that follows.
    return errno == EINTR ? WaitResult::Interrupted : WaitResult::Ready;
}

int DatagramReceiver::ReceiveFrom(void* buffer, int size, std::uint32_t& senderAddress) {
    if (fd_ < 0) {
        SetLastError(EBADF);
        return -1;
    }
    std::uint32_t sender = 0;
    const int n = ReceiveUdpDatagram(fd_, buffer, size, sender);
    if (n >= 0) senderAddress = ntohl(sender);
    return n;
}

void DatagramReceiver::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
