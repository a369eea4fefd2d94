#pragma once
// Sends IPv4 datagrams; the board simulator's side of the wire. Tarnlight itself never sends.
// Addresses are 32-bit values with the first dotted field in the most significant byte.

#include <cstdint>
#include <string>

namespace platform {

// The IPv4 address of a dotted text or host name; false (last error set) when there is none.
bool ResolveIPv4(const std::string& host, std::uint32_t& address);

class DatagramSender {
public:
    DatagramSender() = default;
    ~DatagramSender();  // closes an open socket
    DatagramSender(const DatagramSender&) = delete;
    DatagramSender& operator=(const DatagramSender&) = delete;

    // A datagram socket, bound to localAddress (any port) unless it is 0. False (last error
    // set) on failure, with nothing left open.
    bool Open(std::uint32_t localAddress);
    // Sends the bytes as one datagram; false (last error set) when it was not sent whole.
    bool SendTo(const void* data, int size, std::uint32_t address, std::uint16_t port);
    void Close();

private:
    int fd_ = -1;
};

}  // namespace platform
