#pragma once
// An asynchronous IPv4 datagram socket that only receives. Read readiness is delivered on the
// user-interface thread, between other events, as a call of OnReceive; while datagrams wait
// after a receive, readiness is signalled again, so one receive per call loses none.
// See also posix/ and qt/ for the Linux backend (a non-blocking socket and a notifier).

#include "platform/datagram.h"
#include "platform/result.h"

#include <cstdint>
#include <memory>

namespace platform {

class AsyncSocket {
public:
    AsyncSocket();
    virtual ~AsyncSocket();  // closes an open socket
    AsyncSocket(const AsyncSocket&) = delete;
    AsyncSocket& operator=(const AsyncSocket&) = delete;

    // A non-blocking datagram socket bound to the port on every local IPv4 address, with the
    // largest receive buffer the system allows, so a burst of boards powering up together
    // waits in the kernel instead of being dropped. On any failure nothing is left open;
    // errors::kAddressInUse: another program holds the port.
    Status Create(std::uint16_t port);
    // Receives one datagram into buffer without blocking. Fails with errors::kWouldBlock when
    // none was waiting, errors::kMessageTooLong for a datagram longer than size (its excess is
    // discarded and the next receive returns the next datagram).
    Result<ReceivedDatagram> ReceiveFrom(void* buffer, int size);
    // Releases the socket; no OnReceive follows. Closing a closed socket does nothing.
    void Close();
    bool IsOpen() const;
    // While suspended, no OnReceive is called, whatever waits.
    void SuspendNotifications(bool suspended);
    // The system's receive buffer for the socket in bytes.
    Result<int> ReceiveBufferBytes() const;

protected:
    virtual void OnReceive();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
