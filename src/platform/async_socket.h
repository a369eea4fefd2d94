#pragma once
// An asynchronous IPv4 datagram socket that only receives. Read readiness is delivered on the
// user-interface thread, between other events, as a call of OnReceive; while datagrams wait
// after a receive, readiness is signalled again, so one receive per call loses none.

#include <cerrno>
#include <cstdint>
#include <memory>

namespace platform {

constexpr int kSocketWouldBlock = EWOULDBLOCK;  // no datagram was waiting
constexpr int kSocketMessageSize = EMSGSIZE;    // the datagram was larger than the buffer

class AsyncSocket {
public:
    AsyncSocket();
    virtual ~AsyncSocket();  // closes an open socket
    AsyncSocket(const AsyncSocket&) = delete;
    AsyncSocket& operator=(const AsyncSocket&) = delete;

    // A non-blocking datagram socket bound to the port on every local IPv4 address, with the
    // largest receive buffer the system allows, so a burst of boards powering up together
    // waits in the kernel instead of being dropped. On any failure the socket is closed again,
    // the last error is set (EADDRINUSE: the port is held) and the result is false.
    bool Create(std::uint16_t port);
    // Receives one datagram without blocking: its length (0 for an empty one) with the
    // sender's IPv4 address in network byte order; -1 on failure with GetLastError() set:
    // kSocketWouldBlock when none was waiting, kSocketMessageSize for a datagram longer than
    // size (its excess is discarded).
    int ReceiveFrom(void* buffer, int size, std::uint32_t& senderAddress);
    // Releases the socket; no OnReceive follows. Closing a closed socket does nothing.
    void Close();
    bool IsOpen() const;
    // While suspended, no OnReceive is called, whatever waits.
    void SuspendNotifications(bool suspended);
    // The kernel's receive buffer for the socket in bytes; 0 when closed.
    int ReceiveBufferBytes() const;

protected:
    virtual void OnReceive(int errorCode);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
