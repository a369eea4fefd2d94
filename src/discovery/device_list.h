#pragma once
// The main window's list of discovered boards: one entry per IPv4 address, shown by its ident
// (hidden characters made visible, visible_text.h) and sorted by the list box, each entry holding its DeviceRecord as item value. The list owns
// the records until ClearDevices. An index of the listed addresses keeps the look-up cheap, and
// the list takes at most kMaxDevices entries, so a flood of invented addresses costs bounded
// time and memory. It does not receive or decode datagrams, and never sets the selection.

#include "discovery/device_record.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {
class ListBox;
}

namespace discovery {

class DeviceList {
public:
    // Far beyond the boards of any real network; reached only by a flood of invented addresses.
    static constexpr int kMaxDevices = 16384;

    DeviceList() = default;
    explicit DeviceList(platform::ListBox* listBox) : listBox_(listBox) {}
    ~DeviceList();  // releases records still listed, without touching the list box
    DeviceList(const DeviceList&) = delete;
    DeviceList& operator=(const DeviceList&) = delete;

    // Binds the list box (the dialog's DoDataExchange does this).
    void Attach(platform::ListBox* listBox);
    platform::ListBox* Control() const { return listBox_; }

    bool FindDeviceByAddress(std::uint32_t address) const;
    // Inserts the record's ident, as shown, at its sorted place; the list takes the record. A full list
    // takes nothing.
    void AddDevice(std::unique_ptr<DeviceRecord> record);
    int Count() const { return static_cast<int>(records_.size()); }
    bool IsFull() const { return Count() >= kMaxDevices; }
    // The selected entry's record, or null when nothing is selected.
    const DeviceRecord* SelectedDeviceRecord() const;
    // Releases every record and empties the list box.
    void ClearDevices();

private:
    const DeviceRecord* RecordAt(int index) const;
    platform::ListBox* listBox_ = nullptr;
    // The records the entries hold, in the order they came. Keeping them here too lets the
    // destructor release them even when the list box has gone first.
    std::vector<std::unique_ptr<DeviceRecord>> records_;
    std::unordered_set<std::uint32_t> addresses_;  // of the records above
};

// The main dialog's list, set once before the listener is created; the listener reaches the
// list only through it.
extern DeviceList* activeDeviceList;

}  // namespace discovery
