// The asynchronous datagram socket: a non-blocking POSIX UDP socket whose read readiness a
// QSocketNotifier delivers on the user-interface thread.

#include "platform/async_socket.h"
#include "platform/last_error.h"
#include "platform/posix/udp_socket.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

struct AsyncSocket::Impl {
    AsyncSocket* owner = nullptr;
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    int dispatching = 0;  // OnReceive calls under way (they nest inside modal boxes)

    void Dispatch() {
        ++dispatching;
        owner->OnReceive(0);
        --dispatching;
    }

    void DropNotifier() {
        if (!notifier) return;
        notifier->setEnabled(false);
        // Deleting it from inside its own activation would pull it from under Qt.
        if (dispatching > 0)
            notifier->deleteLater();
        else
            delete notifier;
        notifier = nullptr;
    }
};

AsyncSocket::AsyncSocket() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

AsyncSocket::~AsyncSocket() { Close(); }

bool AsyncSocket::Create(std::uint16_t port) {
    Close();
    const int fd = OpenBoundUdpSocket(0 /* every local address */, port, SOCK_NONBLOCK);
    if (fd < 0) return false;
    // The kernel caps the request at the system's limit (net.core.rmem_max).
    const int largest = INT_MAX / 2;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &largest, sizeof largest);
    impl_->fd = fd;
    impl_->notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read);
    QObject::connect(impl_->notifier, &QSocketNotifier::activated, impl_->notifier,
                     [impl = impl_.get()] { impl->Dispatch(); });
    return true;
}

int AsyncSocket::ReceiveFrom(void* buffer, int size, std::uint32_t& senderAddress) {
    if (impl_->fd < 0) {
        SetLastError(EBADF);
        return -1;
    }
    return ReceiveUdpDatagram(impl_->fd, buffer, size, senderAddress);
}

void AsyncSocket::Close() {
    impl_->DropNotifier();
    if (impl_->fd >= 0) {
        ::close(impl_->fd);
        impl_->fd = -1;
    }
}

bool AsyncSocket::IsOpen() const { return impl_->fd >= 0; }

void AsyncSocket::SuspendNotifications(bool suspended) {
    if (impl_->notifier) impl_->notifier->setEnabled(!suspended);
}

int AsyncSocket::ReceiveBufferBytes() const {
    if (impl_->fd < 0) return 0;
    int bytes = 0;
    socklen_t length = sizeof bytes;
    if (::getsockopt(impl_->fd, SOL_SOCKET, SO_RCVBUF, &bytes, &length) != 0) return 0;
    return bytes;
}

void AsyncSocket::OnReceive(int) {}

}  // namespace platform
