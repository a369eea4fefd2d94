/*
 * Lays out announcement datagrams from plain fields. BuildAnnouncement sizes a zeroed buffer first
 * and then copies each field in through Put, so whatever a field leaves unfilled stays zero.
 * DistinctBoards runs the same path in a loop with generated idents and addresses.
 */
#include "announcement_builder.h"

#include "discovery/announcement.h"

#include <algorithm>

namespace {

void Put(std::vector<std::uint8_t>& datagram, int offset, const std::string& text, int fieldSize) {
    const int n = std::min<int>(static_cast<int>(text.size()), fieldSize);
    // Stops at the field's size and also at the buffer's end, so a short datagram cuts fields off
    // instead of being overrun: with a length of 200, an address text at byte 200 is dropped
    // whole.
    for (int i = 0; i < n && offset + i < static_cast<int>(datagram.size()); ++i)
        datagram[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
}

}  // namespace

std::vector<std::uint8_t> BuildAnnouncement(const AnnouncementFields& fields) {
    std::vector<std::uint8_t> datagram(static_cast<std::size_t>(std::max(0, fields.length)), 0);
    Put(datagram, discovery::kDeviceNameOffset, fields.deviceName, discovery::kTextFieldSize);
    Put(datagram, discovery::kDeviceInfoOffset, fields.deviceInfo, discovery::kTextFieldSize);
    Put(datagram, discovery::kIdentOffset, fields.ident, discovery::kTextFieldSize);
    Put(datagram, discovery::kMacOffset, std::string(fields.mac.begin(), fields.mac.end()), discovery::kMacLength);
    if (fields.addressText) Put(datagram, discovery::kAddressTextOffset, *fields.addressText, discovery::kAddressTextSize);
    return datagram;
}

std::vector<std::vector<std::uint8_t>> DistinctBoards(int n, std::uint32_t firstAddress) {
    std::vector<std::vector<std::uint8_t>> out;
    out.reserve(static_cast<std::size_t>(std::max(0, n)));
    for (int i = 0; i < n; ++i) {
        AnnouncementFields f;
        f.deviceInfo = "ARM64";
        // The product wraps at 32 bits before the remainder is taken: i = 0 gives board-0, i = 1
        // gives 2654435761 % 1000003, so board-427799.
        f.ident = "board-" + std::to_string((static_cast<std::uint32_t>(i) * 2654435761u) % 1000003);
        const std::uint32_t a = firstAddress + static_cast<std::uint32_t>(i);
        f.addressText = std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." +
                        std::to_string((a >> 8) & 255) + "." + std::to_string(a & 255);
        f.length = 216;
        out.push_back(BuildAnnouncement(f));
    }
    return out;
}
