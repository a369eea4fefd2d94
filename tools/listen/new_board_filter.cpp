/*
 * Decodes a datagram's address first, and the full record only when that address is new.
 */
#include "new_board_filter.h"

#include "discovery/announcement.h"

std::optional<discovery::DeviceRecord> NewBoardFilter::Take(const std::uint8_t* datagram, int length,
                                                            std::uint32_t senderAddress) {
    const std::uint32_t address = discovery::DecodeAnnouncementAddress(datagram, length, senderAddress);
    // Nothing is removed from heard_, so a returning board yields nothing.
    if (!heard_.insert(address).second) return std::nullopt;
    return discovery::DecodeAnnouncement(datagram, length, address);
}
