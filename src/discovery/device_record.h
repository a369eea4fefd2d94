#pragma once
// The fixed-size record kept for each discovered board: built once from its first
// announcement and never changed. Owned by the device list while the board is listed.

#include <cstdint>
#include <cstring>

namespace discovery {

struct DeviceRecord {
    std::uint32_t ipAddress;       // first dotted field in the most significant byte
    std::uint16_t macAddress[3];   // word k: octet 2k in the low byte, octet 2k+1 in the high
    char deviceName[64];           // zero-terminated, at most 63 characters
    char deviceInfo[64];
    char ident[64];                // the board's network host name
};

// The same board: the same MAC and the same host name, however its address or texts differ.
inline bool SameBoard(const DeviceRecord& a, const DeviceRecord& b) {
    return std::memcmp(a.macAddress, b.macAddress, sizeof a.macAddress) == 0 &&
           std::strncmp(a.ident, b.ident, sizeof a.ident) == 0;
}

}  // namespace discovery
