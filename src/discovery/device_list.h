#pragma once
// The main window's list of discovered boards: one entry per IPv4 address, shown by its ident
// and sorted by the list box, each entry holding its DeviceRecord as item value. The list owns
// the records until ClearDevices. It does not receive or decode datagrams, and never sets the
// selection.

#include "discovery/device_record.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class ListBox;
}

class DeviceList {
public:
    DeviceList() = default;
    explicit DeviceList(platform::ListBox* listBox) : listBox_(listBox) {}
    ~DeviceList();  // releases records still listed, without touching the list box
    DeviceList(const DeviceList&) = delete;
    DeviceList& operator=(const DeviceList&) = delete;

    // Binds the list box (the dialog's DoDataExchange does this).
    void Attach(platform::ListBox* listBox);
    platform::ListBox* Control() const { return listBox_; }

    // A linear scan over the entries in index order.
    bool FindDeviceByAddress(std::uint32_t address) const;
    // Inserts the record's ident at its sorted place; the list takes the record.
    void AddDevice(std::unique_ptr<DeviceRecord> record);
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
};

// The main dialog's list, set once before the listener is created; the listener reaches the
// list only through it.
extern DeviceList* activeDeviceList;
