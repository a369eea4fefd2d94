#pragma once
// Sends IPv4 datagrams; the board simulator's side of the wire. Tarnlight itself never sends.
// Addresses are 32-bit values with the first dotted field in the most significant byte.

#include "platform/result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The IPv4 address of a dotted text or host name; an error when there is none.
Result<std::uint32_t> ResolveIPv4(const std::string& host);

class DatagramSender {
public:
    DatagramSender();
    ~DatagramSender();  // closes an open socket
    DatagramSender(const DatagramSender&) = delete;
    DatagramSender& operator=(const DatagramSender&) = delete;

    // A datagram socket, bound to localAddress (any port) unless it is 0, that may also send
    // to a broadcast address. Nothing is left open on failure.
    Status Open(std::uint32_t localAddress);
    // Sends the bytes as one datagram; an error when it was not sent whole.
    Status SendTo(const void* data, int size, std::uint32_t address, std::uint16_t port);
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
