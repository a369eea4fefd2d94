#pragma once
// Receives IPv4 datagrams on one port and waits for them in the calling thread: the listing
// tool's side of the wire. The dialog's listener is an AsyncSocket instead, which never waits.
// Addresses are 32-bit values with the first dotted field in the most significant byte.

#include <cerrno>
#include <cstdint>

namespace platform {

constexpr int kPortInUse = EADDRINUSE;  // another program holds the port

enum class WaitResult {
    Ready,        // a datagram (or a receive failure) is waiting
    TimedOut,     // the time ran out first
    Interrupted,  // a signal's handler ran meanwhile (see stop_signals.h)
};

class DatagramReceiver {
public:
    DatagramReceiver() = default;
    ~DatagramReceiver();  // closes an open socket
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;

    // Binds the port on every local IPv4 address, with no socket option set, so a port that
    // another program holds fails with kPortInUse. False (last error set) with nothing open.
    bool Open(std::uint16_t port);
    // Waits up to timeoutMs milliseconds (negative: with no limit). Signals held back by
    // HoldStopSignals() are let in for the time of the wait, and only then.
    WaitResult Wait(int timeoutMs);
    // Receives one waiting datagram without blocking: its length (0 for an empty one) with the
    // sender's address; -1 on failure with the last error set: EWOULDBLOCK when none was
    // waiting, EMSGSIZE for a datagram longer than size (its excess is discarded).
    int ReceiveFrom(void* buffer, int size, std::uint32_t& senderAddress);
    void Close();

private:
    int fd_ = -1;
};

}  // namespace platform
