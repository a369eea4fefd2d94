#include "new_board_filter.h"

#include "discovery/announcement.h"

std::unique_ptr<discovery::DeviceRecord> NewBoardFilter::Take(const std::uint8_t* datagram, int length,
                                                   std::uint32_t senderAddress) {
    const std::uint32_t address = discovery::DecodeAnnouncementAddress(datagram, length, senderAddress);
    if (!heard_.insert(address).second) return nullptr;
    return discovery::DecodeAnnouncement(datagram, length, address);
}
