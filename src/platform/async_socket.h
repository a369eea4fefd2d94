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

    // A non-blocking datagram socket bound to the port on every local IPv4 address, with no
    // socket option set. On any failure the socket is closed again and the result is false.
    bool Create(std::uint16_t port);
    // Receives one datagram without blocking: its length (0 for an empty one) with the
    // sender's IPv4 address in network byte order; -1 on failure with GetLastError() set:
    // kSocketWouldBlock when none was waiting, kSocketMessageSize for a datagram longer than
    // size (its excess is discarded).
    int ReceiveFrom(void* buffer, int size, std::uint32_t& senderAddress);
    // Releases the socket; no OnReceive follows. Closing a closed socket does nothing.
    void Close();
    bool IsOpen() const;

protected:
    virtual void OnReceive(int errorCode);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
