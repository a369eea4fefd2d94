#pragma once
// Builds announcement datagrams the way a board lays them out, for the board simulator, the
// tests and the benchmarks. Tarnlight itself only decodes them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AnnouncementFields {
    std::string deviceName;
    std::string deviceInfo;
    std::string ident;
    std::array<std::uint8_t, 6> mac{};
    std::optional<std::string> addressText;  // written at byte 200 when set
    int length = 200;                         // bytes sent; fields past it are cut off
};

// A zero-filled datagram of fields.length bytes holding the fields at their offsets; texts
// longer than their field are cut to it.
std::vector<std::uint8_t> BuildAnnouncement(const AnnouncementFields& fields);

// n announcements of distinct ARM64 boards from one sender: the 216-byte form, whose address
// texts count up from firstAddress; the idents are scrambled so that the list's sorted inserts
// land all over it.
std::vector<std::vector<std::uint8_t>> DistinctBoards(int n, std::uint32_t firstAddress);
