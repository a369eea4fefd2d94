#include "ui/board_columns.h"

#include <algorithm>
#include <compare>

namespace ui {

const std::array<BoardColumnLook, kBoardColumnCount>& BoardColumnLooks() {
    // The widest address, MAC and time as they are drawn; names as a bench of boards has them.
    static constexpr std::array<BoardColumnLook, kBoardColumnCount> looks{{
        {"Host name", "rack-c-05-spare"},
        {"IP address", "255.255.255.255"},
        {"MAC address", "DD:DD:DD:DD:DD:DD"},
        {"Info", "Cortex-M7 r1p2"},
        {"Device name", "Rack a slot 13 (spare)"},
        {"Last heard", "0000-00-00 00:00:00"},
        {"State", "Same MAC as 192.168.100.200 (current)"},
        {"Notes", "PSU swapped [lab2, flaky]"},
        {"Site", "This network"},
    }};
    return looks;
}

int CompareEqualStates(std::string_view hostA, std::uint32_t addressA, std::string_view hostB,
                       std::uint32_t addressB) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto folded = std::lexicographical_compare_three_way(
        hostA.begin(), hostA.end(), hostB.begin(), hostB.end(),
        [&](char a, char b) { return static_cast<unsigned char>(lower(a)) <=> static_cast<unsigned char>(lower(b)); });
    if (folded != 0) return folded < 0 ? -1 : 1;
    if (const int given = hostA.compare(hostB); given != 0) return given < 0 ? -1 : 1;
    return addressA < addressB ? -1 : addressB < addressA ? 1 : 0;
}

}  // namespace ui
