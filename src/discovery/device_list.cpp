#include "discovery/device_list.h"

#include "discovery/visible_text.h"
#include "platform/window.h"

#include <cstring>

namespace discovery {

DeviceList* activeDeviceList = nullptr;

DeviceList::~DeviceList() = default;

void DeviceList::Attach(platform::ListBox* listBox) { listBox_ = listBox; }

const DeviceRecord* DeviceList::RecordAt(int index) const {
    return reinterpret_cast<const DeviceRecord*>(listBox_->ItemValue(index));
}

bool DeviceList::FindDeviceByAddress(std::uint32_t address) const {
    return addresses_.count(address) != 0;
}

void DeviceList::AddDevice(std::unique_ptr<DeviceRecord> record) {
    if (!listBox_ || !record || IsFull()) return;
    // Shown with its hidden characters made visible; the record keeps what the board sent.
    const std::string_view ident(record->ident, ::strnlen(record->ident, sizeof record->ident));
    const int index = listBox_->AddText(VisibleText(ident));
    if (index < 0) return;  // rejected: the record goes with the unique_ptr
    // Kept only once the entry holds it, so no entry is without its record or vice versa.
    if (listBox_->SetItemValue(index, reinterpret_cast<std::uintptr_t>(record.get()))) {
        addresses_.insert(record->ipAddress);
        records_.push_back(std::move(record));
    }
}

const DeviceRecord* DeviceList::SelectedDeviceRecord() const {
    if (!listBox_) return nullptr;
    const int index = listBox_->Selection();
    if (index == platform::ListBox::kNoSelection) return nullptr;
    return RecordAt(index);
}

void DeviceList::ClearDevices() {
    // Empty the box first: no entry may point at a released record, even for a moment.
    if (listBox_) listBox_->Clear();
    records_.clear();
    addresses_.clear();
}

}  // namespace discovery
