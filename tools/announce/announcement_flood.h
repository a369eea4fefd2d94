#pragma once
// A reproducible flood of datagrams for the listener's stress test and benchmark: random
// lengths from 0 to 2048 (half of them under 217) and random bytes, with a share of 216-byte
// datagrams whose address texts are valid (drawn from a pool of board addresses) or not.
// Datagram i is made from the seed and i alone, so a sender and a checker can each make it
// again instead of holding the whole flood in memory. It never yields a datagram over 2048
// bytes (that closes the listener).

#include <cstdint>
#include <vector>

struct FloodSettings {
    std::uint64_t seed = 1;
    int count = 100000;
    int addressPool = 1000;  // distinct addresses the valid address texts name
    int sources = 32;        // senders 127.0.0.2, 127.0.0.3, ...
    int textSixteenths = 2;  // share of 216-byte datagrams with a valid address text
};

struct FloodDatagram {
    std::vector<std::uint8_t> bytes;
    std::uint32_t source = 0;  // the loopback address it is sent from
};

class AnnouncementFlood {
public:
    explicit AnnouncementFlood(const FloodSettings& settings) : settings_(settings) {}

    int count() const { return settings_.count; }
    FloodDatagram Datagram(int index) const;
    // The loopback addresses the flood is sent from, in source order.
    std::vector<std::uint32_t> Sources() const;
    // The address of pool entry k: 10.0.0.1, 10.0.0.2, ...
    static std::uint32_t PoolAddress(int k) { return 0x0A000001u + static_cast<std::uint32_t>(k); }

private:
    FloodSettings settings_;
};
