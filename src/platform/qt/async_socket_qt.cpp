// The asynchronous datagram socket: a non-blocking POSIX UDP socket whose read readiness a
// QSocketNotifier delivers on the user-interface thread.

#include "platform/async_socket.h"
#include "platform/posix/udp_socket.h"

#include <QSocketNotifier>

#include <sys/socket.h>

#include <cerrno>
#include <climits>

namespace platform {

struct AsyncSocket::Impl {
    // The notifier lives as long as the socket object and only changes the descriptor it
    // watches: OnReceive may close the socket from inside the notifier's own activation,
    // where deleting the notifier would pull it from under Qt.
    QSocketNotifier notifier{QSocketNotifier::Read};
    UniqueFd fd;
};

AsyncSocket::AsyncSocket() : impl_(std::make_unique<Impl>()) {
    QObject::connect(&impl_->notifier, &QSocketNotifier::activated, &impl_->notifier,
                     [this] { OnReceive(); });
}

AsyncSocket::~AsyncSocket() { Close(); }

Status AsyncSocket::Create(std::uint16_t port) {
    Close();
    Result<UniqueFd> fd = OpenBoundUdpSocket(0 /* every local address */, port, SOCK_NONBLOCK);
    if (!fd) return Error{fd.error()};
    // The kernel caps the request at the system's limit (net.core.rmem_max); a smaller
    // buffer still works, so a refusal is no failure.
    const int largest = INT_MAX / 2;
    (void)::setsockopt(fd.value().get(), SOL_SOCKET, SO_RCVBUF, &largest, sizeof largest);
    impl_->fd = std::move(fd).value();
    impl_->notifier.setSocket(static_cast<qintptr>(impl_->fd.get()));
    impl_->notifier.setEnabled(true);
    return {};
}

Result<ReceivedDatagram> AsyncSocket::ReceiveFrom(void* buffer, int size) {
    if (!impl_->fd) return Error{EBADF};
    return ReceiveUdpDatagram(impl_->fd.get(), buffer, size);
}

void AsyncSocket::Close() {
    // No longer watched before it is closed, so its number can be reused safely.
    impl_->notifier.setEnabled(false);
    impl_->notifier.setSocket(-1);
    impl_->fd.reset();
}

bool AsyncSocket::IsOpen() const { return impl_->fd.valid(); }

void AsyncSocket::SuspendNotifications(bool suspended) {
    if (impl_->fd) impl_->notifier.setEnabled(!suspended);
}

Result<int> AsyncSocket::ReceiveBufferBytes() const {
    if (!impl_->fd) return Error{EBADF};
    int bytes = 0;
    socklen_t length = sizeof bytes;
    if (::getsockopt(impl_->fd.get(), SOL_SOCKET, SO_RCVBUF, &bytes, &length) != 0) return Error{errno};
    return bytes;
}

void AsyncSocket::OnReceive() {}

}  // namespace platform
