#pragma once
// The fixed-size record kept for each discovered board: built from its first announcement,
// and replaced only by the same board's announcement under a new host name. Owned by the
// device list while the board is listed.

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

// An all-zero MAC names no board.
inline bool HasMac(const DeviceRecord& record) {
    return (record.macAddress[0] | record.macAddress[1] | record.macAddress[2]) != 0;
}

// The same board: the same MAC, however its address, host name or texts differ; without a
// MAC, the same host name too.
inline bool SameBoard(const DeviceRecord& a, const DeviceRecord& b) {
    return std::memcmp(a.macAddress, b.macAddress, sizeof a.macAddress) == 0 &&
           (HasMac(a) || std::strncmp(a.ident, b.ident, sizeof a.ident) == 0);
}

// The same board under another host name.
inline bool Renamed(const DeviceRecord& before, const DeviceRecord& now) {
    return SameBoard(before, now) && std::strncmp(before.ident, now.ident, sizeof now.ident) != 0;
}

}  // namespace discovery
