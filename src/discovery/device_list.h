#pragma once
// The boards discovered so far: one record per IPv4 address, each under a handle of its own
// (board_id.h) that the window's rows hold. The first record of an address stays; the list
// takes at most kMaxDevices, so a flood of invented addresses costs bounded time and memory.
// It does not receive or decode datagrams, and knows nothing of how boards are shown.

#include "discovery/board_id.h"
#include "discovery/device_record.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace discovery {

class DeviceList {
public:
    // Far beyond the boards of any real network; reached only by a flood of invented addresses.
    static constexpr int kMaxDevices = 16384;

    bool FindDeviceByAddress(std::uint32_t address) const;
    // Lists a copy of the record and gives its handle; nothing when its address is listed
    // already or the list is full.
    std::optional<BoardId> AddDevice(const DeviceRecord& record);
    // The record of a listed board; null for a handle of a board no longer listed.
    const DeviceRecord* Find(BoardId board) const;
    int Count() const { return static_cast<int>(records_.size()); }
    bool IsFull() const { return Count() >= kMaxDevices; }
    // Forgets every board; their handles name nothing from then on.
    void ClearDevices();

private:
    std::unordered_map<std::uint64_t, DeviceRecord> records_;  // by handle serial
    std::unordered_set<std::uint32_t> addresses_;               // of the records above
    std::uint64_t lastSerial_ = 0;
};

}  // namespace discovery
