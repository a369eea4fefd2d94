#pragma once
// The datagram socket that the receiver, the sender and the asynchronous socket share: opened
// and bound in one step, closed by its owner, and one receive with the layer's error codes.

#include "platform/datagram.h"
#include "platform/result.h"

#include <winsock2.h>

#include <cstdint>

namespace platform {

// A socket bound to address:port (host byte order; 0 for any), nothing left open on failure.
Result<SOCKET> OpenUdpSocket(std::uint32_t address, std::uint16_t port);
// One receive; WSAEMSGSIZE for a datagram longer than size (Winsock discards its excess).
Result<ReceivedDatagram> ReceiveUdp(SOCKET socket, void* buffer, int size);

// Owns one socket.
class UdpSocket {
public:
    UdpSocket() = default;
    explicit UdpSocket(SOCKET socket) : socket_(socket) {}
    ~UdpSocket() { Close(); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    SOCKET get() const { return socket_; }
    bool open() const { return socket_ != INVALID_SOCKET; }
    void Reset(SOCKET socket) {
        Close();
        socket_ = socket;
    }
    SOCKET Release() {
        const SOCKET released = socket_;
        socket_ = INVALID_SOCKET;
        return released;
    }
    void Close() {
        if (socket_ != INVALID_SOCKET) closesocket(socket_);
        socket_ = INVALID_SOCKET;
    }

private:
    SOCKET socket_ = INVALID_SOCKET;
};

}  // namespace platform
