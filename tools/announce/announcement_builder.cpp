#include "announcement_builder.h"

#include "discovery/announcement.h"

#include <algorithm>

namespace {

void Put(std::vector<std::uint8_t>& datagram, int offset, const std::string& text, int fieldSize) {
    const int n = std::min<int>(static_cast<int>(text.size()), fieldSize);
    for (int i = 0; i < n && offset + i < static_cast<int>(datagram.size()); ++i)
        datagram[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
}

}  // namespace

std::vector<std::uint8_t> BuildAnnouncement(const AnnouncementFields& fields) {
    std::vector<std::uint8_t> datagram(static_cast<std::size_t>(std::max(0, fields.length)), 0);
    Put(datagram, kDeviceNameOffset, fields.deviceName, kTextFieldSize);
    Put(datagram, kDeviceInfoOffset, fields.deviceInfo, kTextFieldSize);
    Put(datagram, kIdentOffset, fields.ident, kTextFieldSize);
    Put(datagram, kMacOffset, std::string(fields.mac.begin(), fields.mac.end()), kMacLength);
    if (fields.addressText) Put(datagram, kAddressTextOffset, *fields.addressText, kAddressTextSize);
    return datagram;
}
