/*
 * Receives UDP datagrams on one port, in waits that a stop request can break off. Open gets a
 * socket and makes it non-blocking, Wait sleeps until something can be read, and ReceiveFrom then
 * takes it. They all work on the one socket in Impl, so Open comes first, and a second Open drops
 * the earlier socket.
 */
#include "platform/datagram_receiver.h"

#include "platform/win32/stop_flag_win32.h"
#include "platform/win32/udp_socket_win32.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// How long one select may wait before the stop flag is looked at again.
constexpr int kStopPollMs = 100;

}  // namespace

struct DatagramReceiver::Impl {
    UdpSocket socket;
};

DatagramReceiver::DatagramReceiver() : impl_(std::make_unique<Impl>()) {}
DatagramReceiver::~DatagramReceiver() = default;

Status DatagramReceiver::Open(std::uint16_t port) {
    Close();
    const Result<SOCKET> opened = OpenUdpSocket(INADDR_ANY, port);
    if (!opened) return Error{opened.error()};
    impl_->socket.Reset(*opened);
    // Non-blocking, so a receive with nothing waiting fails with WSAEWOULDBLOCK.
    u_long nonBlocking = 1;
    if (ioctlsocket(impl_->socket.get(), FIONBIO, &nonBlocking) != 0) {
        // Read before Close, whose own calls could replace the last error.
        const int error = WSAGetLastError();
        Close();
        return Error{error};
    }
    return {};
}

WaitResult DatagramReceiver::Wait(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // A negative timeout gives a deadline in the past, but the check below is then skipped and the
    // wait has no time limit.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (TakeStopRequest()) return WaitResult::Interrupted;
        int slice = kStopPollMs;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return WaitResult::TimedOut;
            // With 250 ms left the waits are 100, 100 and about 50 ms.
            slice = std::min(slice, static_cast<int>(left.count()));
        }
        // Built anew each round, since select overwrites the set.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(impl_->socket.get(), &readable);
        timeval wait{0, slice * 1000};
        const int ready = select(0, &readable, nullptr, nullptr, &wait);
        // A failed select is left for the receive to report.
        if (ready != 0) return WaitResult::Ready;
    }
}

Result<ReceivedDatagram> DatagramReceiver::ReceiveFrom(void* buffer, int size) {
    return ReceiveUdp(impl_->socket.get(), buffer, size);
}

void DatagramReceiver::Close() { impl_->socket.Close(); }

}  // namespace platform
