// The listener's socket as Winsock gives it: WSAAsyncSelect posts FD_READ to a hidden window
// of the user-interface thread, and every recvfrom re-enables the notice while datagrams
// still wait, so one receive per notice loses none.

#include "platform/async_socket.h"

#include "platform/win32/hidden_window_win32.h"
#include "platform/win32/udp_socket_win32.h"

#include <optional>

namespace platform {

namespace {

constexpr UINT kSocketMessage = WM_APP + 1;
// The largest receive buffer asked for; Winsock grants it, so a burst of boards waits.
constexpr int kReceiveBufferBytes = 8 * 1024 * 1024;

}  // namespace

struct AsyncSocket::Impl {
    UdpSocket socket;
    std::optional<HiddenWindow> window;
    bool suspended = false;
    bool missed = false;  // a notice came while suspended
};

AsyncSocket::AsyncSocket() : impl_(std::make_unique<Impl>()) {}
AsyncSocket::~AsyncSocket() { Close(); }

Status AsyncSocket::Create(std::uint16_t port) {
    Close();
    const Result<SOCKET> opened = OpenUdpSocket(INADDR_ANY, port);
    if (!opened) return Error{opened.error()};
    UdpSocket socket(*opened);
    const int bufferBytes = kReceiveBufferBytes;
    // A smaller buffer only drops more of a burst: not worth failing for.
    (void)setsockopt(socket.get(), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&bufferBytes),
                     sizeof bufferBytes);
    // The window lives as long as the object: a Close from inside OnReceive must not take
    // away the window whose message is being handled.
    if (!impl_->window) {
        impl_->window.emplace([this](UINT message, WPARAM wParam, LPARAM) {
            // A notice for a socket closed meanwhile is dropped.
            if (message != kSocketMessage || !IsOpen() || wParam != impl_->socket.get()) return;
            if (impl_->suspended) {
                impl_->missed = true;
                return;
            }
            OnReceive();  // the receive itself reports what went wrong
        });
    }
    if (impl_->window->handle() == nullptr) {
        const int error = static_cast<int>(GetLastError());
        impl_->window.reset();
        return Error{error ? error : ERROR_INVALID_WINDOW_HANDLE};
    }
    // WSAAsyncSelect also makes the socket non-blocking.
    if (WSAAsyncSelect(socket.get(), impl_->window->handle(), kSocketMessage, FD_READ) != 0)
        return Error{WSAGetLastError()};
    impl_->socket.Reset(socket.Release());
    return {};
}

Result<ReceivedDatagram> AsyncSocket::ReceiveFrom(void* buffer, int size) {
    return ReceiveUdp(impl_->socket.get(), buffer, size);
}

void AsyncSocket::Close() {
    if (impl_->socket.open() && impl_->window)
        WSAAsyncSelect(impl_->socket.get(), impl_->window->handle(), 0, 0);
    impl_->socket.Close();
    impl_->missed = false;
}

bool AsyncSocket::IsOpen() const { return impl_->socket.open(); }

void AsyncSocket::SuspendNotifications(bool suspended) {
    impl_->suspended = suspended;
    // Winsock posts no new notice until the next receive: give back the one held back.
    if (!suspended && impl_->missed && impl_->window) {
        impl_->missed = false;
        PostMessageA(impl_->window->handle(), kSocketMessage, impl_->socket.get(), FD_READ);
    }
}

Result<int> AsyncSocket::ReceiveBufferBytes() const {
    int bytes = 0;
    int length = sizeof bytes;
    if (getsockopt(impl_->socket.get(), SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&bytes),
                   &length) != 0)
        return Error{WSAGetLastError()};
    return bytes;
}

void AsyncSocket::OnReceive() {}

}  // namespace platform
