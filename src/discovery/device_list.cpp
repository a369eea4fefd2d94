#include "discovery/device_list.h"

namespace discovery {

bool DeviceList::FindDeviceByAddress(std::uint32_t address) const {
    return addresses_.count(address) != 0;
}

std::optional<BoardId> DeviceList::AddDevice(const DeviceRecord& record) {
    if (IsFull() || !addresses_.insert(record.ipAddress).second) return std::nullopt;
    const BoardId board{++lastSerial_};
    records_.emplace(board.serial, record);
    return board;
}

const DeviceRecord* DeviceList::Find(BoardId board) const {
    const auto found = records_.find(board.serial);
    return found == records_.end() ? nullptr : &found->second;
}

void DeviceList::ClearDevices() {
    records_.clear();
    addresses_.clear();
}

}  // namespace discovery
