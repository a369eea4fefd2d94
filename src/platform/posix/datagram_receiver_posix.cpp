/*
 * Receives UDP datagrams through one non-blocking socket, which Impl keeps and Open, Wait,
 * ReceiveFrom and Close share. Open has to come first. Wait then sleeps until there is something
 * to read, the time is up or a signal arrives, and ReceiveFrom takes a single datagram. Because
 * the socket does not block, a Ready that turns out to have nothing behind it costs a failed
 * receive and not a hang.
 */
#include "platform/datagram_receiver.h"
#include "platform/posix/udp_socket.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>
#include <ctime>

namespace platform {

struct DatagramReceiver::Impl {
    UniqueFd fd;
};

DatagramReceiver::DatagramReceiver() : impl_(std::make_unique<Impl>()) {}

DatagramReceiver::~DatagramReceiver() = default;

Status DatagramReceiver::Open(std::uint16_t port) {
    Close();
    Result<UniqueFd> fd = OpenBoundUdpSocket(0 /* every local address */, port, SOCK_NONBLOCK);
    if (!fd) return Error{fd.error()};
    impl_->fd = std::move(fd).value();
    return {};
}

WaitResult DatagramReceiver::Wait(int timeoutMs) {
    pollfd watched{};
    watched.fd = impl_->fd.get();
    watched.events = POLLIN;
    // 1500 ms becomes 1 s and 500000000 ns; tv_nsec has to stay below one second. A negative
    // timeout leaves this value unused and waits without limit.
    timespec limit{};
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
    // Every signal may come in while waiting, and only then (see stop_signals.h).
    sigset_t none;
    sigemptyset(&none);
    const int n = ::ppoll(&watched, 1, timeoutMs < 0 ? nullptr : &limit, &none);
    // An error condition on the socket also counts here, though only POLLIN was asked for.
    if (n > 0) return WaitResult::Ready;
    if (n == 0) return WaitResult::TimedOut;
    // EINTR; any other failure shows up in the receive that follows.
    return errno == EINTR ? WaitResult::Interrupted : WaitResult::Ready;
}

Result<ReceivedDatagram> DatagramReceiver::ReceiveFrom(void* buffer, int size) {
    if (!impl_->fd) return Error{EBADF};
    return ReceiveUdpDatagram(impl_->fd.get(), buffer, size);
}

void DatagramReceiver::Close() { impl_->fd.reset(); }

}  // namespace platform
