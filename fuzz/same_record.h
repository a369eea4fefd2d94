// Two records alike in every byte of every field, padding aside: a decoder fills each field's
// tail with zeros, so a difference there is a fault too.

#pragma once

#include "discovery/device_record.h"

#include <cstring>

inline bool SameRecord(const discovery::DeviceRecord& a, const discovery::DeviceRecord& b) {
    return a.ipAddress == b.ipAddress && std::memcmp(a.macAddress, b.macAddress, sizeof a.macAddress) == 0 &&
           std::memcmp(a.ident, b.ident, sizeof a.ident) == 0 &&
           std::memcmp(a.deviceInfo, b.deviceInfo, sizeof a.deviceInfo) == 0 &&
           std::memcmp(a.deviceName, b.deviceName, sizeof a.deviceName) == 0;
}
