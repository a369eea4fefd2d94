#pragma once
// Which datagrams make a new line: the address a datagram stands for is worked out as the
// dialog's listener does, and only the first datagram heard from an address yields a record;
// later ones from it are dropped, whatever they carry. It neither receives nor prints.

#include "discovery/device_record.h"

#include <cstdint>
#include <optional>
#include <unordered_set>

class NewBoardFilter {
public:
    // The record of a board not heard before, or nothing. senderAddress has the first dotted
    // field in the most significant byte; length is 1 to the buffer's size.
    std::optional<discovery::DeviceRecord> Take(const std::uint8_t* datagram, int length,
                                                std::uint32_t senderAddress);

private:
    std::unordered_set<std::uint32_t> heard_;
};
