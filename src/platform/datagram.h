#pragma once
// One datagram received: how many bytes it had and who sent it.

#include <cstdint>

namespace platform {

struct ReceivedDatagram {
    int length = 0;  // 0 for an empty datagram
    // The sender's IPv4 address, first dotted field in the most significant byte.
    std::uint32_t sender = 0;
};

}  // namespace platform
