// Any datagram of 0 to 2048 bytes from any sender: the record's texts stay terminated within
// their fields and hold only bytes of the datagram itself.
#include "discovery/announcement.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void CheckField(const char* field, const std::vector<std::uint8_t>& datagram, int offset) {
    const std::size_t length = strnlen(field, discovery::kTextFieldSize);
    if (length >= discovery::kTextFieldSize) std::abort();  // no terminator inside the field
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t at = offset + i;
        if (at >= datagram.size() || static_cast<std::uint8_t>(field[i]) != datagram[at]) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::uint32_t sender;
    std::memcpy(&sender, data, 4);
    // An exactly sized copy, so reading past the datagram's end is caught by ASan.
    std::vector<std::uint8_t> datagram(data + 4, data + std::min<std::size_t>(size, 4 + 2048));
    const int length = static_cast<int>(datagram.size());

    const std::uint32_t address = discovery::DecodeAnnouncementAddress(datagram.data(), length, sender);
    if (length != discovery::kAnnouncementTextLength && address != sender) std::abort();
    const discovery::DeviceRecord record = discovery::DecodeAnnouncement(datagram.data(), length, address);
    if (record.ipAddress != address) std::abort();
    CheckField(record.deviceName, datagram, discovery::kDeviceNameOffset);
    CheckField(record.deviceInfo, datagram, discovery::kDeviceInfoOffset);
    CheckField(record.ident, datagram, discovery::kIdentOffset);
    for (int k = 0; k < discovery::kMacLength; ++k) {
        const int at = discovery::kMacOffset + k;
        const std::uint8_t octet = (record.macAddress[k / 2] >> (k % 2 ? 8 : 0)) & 0xFF;
        if (octet != (at < length ? datagram[at] : 0)) std::abort();
    }
    if (discovery::FormatMacText(record).size() != 17) std::abort();
    return 0;
}
