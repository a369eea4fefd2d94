#pragma once
// Receives IPv4 datagrams on one port and waits for them in the calling thread: the listing
// tool's side of the wire. The dialog's listener is an AsyncSocket instead, which never waits.

#include "platform/datagram.h"
#include "platform/result.h"

#include <cstdint>
#include <memory>

namespace platform {

enum class WaitResult {
    Ready,        // a datagram (or a receive failure) is waiting
    TimedOut,     // the time ran out first
    Interrupted,  // a signal's handler ran meanwhile (see stop_signals.h)
};

class DatagramReceiver {
public:
    DatagramReceiver();
    ~DatagramReceiver();  // closes an open socket
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;

    // Binds the port on every local IPv4 address, with no socket option set, so a port that
    // another program holds fails with errors::kAddressInUse. Nothing is left open on failure.
    Status Open(std::uint16_t port);
    // Waits up to timeoutMs milliseconds (negative: with no limit). Signals held back by
    // HoldStopSignals() are let in for the time of the wait, and only then.
    WaitResult Wait(int timeoutMs);
    // Receives one waiting datagram without blocking. Fails with errors::kWouldBlock when none
    // was waiting, errors::kMessageTooLong for a datagram longer than size (its excess is
    // discarded).
    Result<ReceivedDatagram> ReceiveFrom(void* buffer, int size);
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
