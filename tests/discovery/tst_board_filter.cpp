// The filter's rule, shared by the window and tarnlight-listen: which boards a text keeps.

#include "discovery/board_filter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// 192.168.10.7, 02:1A:2B:3C:4D:5E, "Rack-d-27", info "ARM64", name "Cortex-M4 Überboard".
discovery::DeviceRecord Board() {
    discovery::DeviceRecord r;
    // Clears the bytes behind the texts and the terminators as well, since strcpy fills only the
    // start of each field.
    std::memset(&r, 0, sizeof r);
    r.ipAddress = 0xC0A80A07;
    const std::uint8_t mac[6] = {0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    // Packs two octets into each value, the earlier one in the low byte: 0x02 and 0x1A give
    // 0x1A02.
    for (int k = 0; k < 3; ++k) r.macAddress[k] = static_cast<std::uint16_t>(mac[2 * k] | mac[2 * k + 1] << 8);
    std::strcpy(r.ident, "Rack-d-27");
    std::strcpy(r.deviceInfo, "ARM64");
    // The literal is split because a hex escape takes every hex digit that follows, and the b of
    // "berboard" is one.
    std::strcpy(r.deviceName, "Cortex-M4 \xC3\x9C" "berboard");
    return r;
}

struct FilterCase {
    const char* name;
    const char* text;
    bool passes;
};

const FilterCase kCases[] = {
    {"empty_passes_all", "", true},
    {"host_name", "rack-d", true},
    {"host_name_other_case", "RACK-D-27", true},
    {"address_part", "168.10", true},
    {"address_whole", "192.168.10.7", true},
    {"mac_lower_case", "3c:4d", true},
    {"mac_upper_case", "02:1A", true},
    {"info", "arm6", true},
    {"device_name", "cortex-m4", true},
    {"non_ascii_as_sent", "\xC3\x9C" "ber", true},
    // Only ASCII letters fold: ü is not Ü.
    {"non_ascii_other_case", "\xC3\xBC" "ber", false},
    {"other_board", "rack-e", false},
    {"address_digits_not_in_order", "192.168.10.70", false},
    // No match runs from one field into the next.
    {"across_host_name_and_address", "27192", false},
    {"across_info_and_name", "arm64cortex", false},
    {"across_with_blank", "arm64 cortex", false},
};

// The search text is made once and serves every filter; matching it and matching the record itself
// must give the same answer.
TEST(BoardFilter, KeepsTheBoardsWhoseTextsContainTheFilter) {
    const discovery::DeviceRecord board = Board();
    const std::string searchText = discovery::SearchText(board);
    for (const FilterCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const discovery::BoardFilter filter(c.text);
        EXPECT_EQ(filter.Matches(searchText), c.passes);
        EXPECT_EQ(filter.Matches(board), c.passes);
        EXPECT_EQ(filter.IsEmpty(), *c.text == '\0');
    }
}

TEST(BoardFilter, EmptyFieldsAndAZeroAddressAreSearchedAsShown) {
    discovery::DeviceRecord board;
    std::memset(&board, 0, sizeof board);
    EXPECT_TRUE(discovery::BoardFilter("0.0.0.0").Matches(board));
    EXPECT_TRUE(discovery::BoardFilter("00:00:00:00:00:00").Matches(board));
    // No field of this board shows a blank, so a match here could only come from something put
    // between the fields.
    EXPECT_FALSE(discovery::BoardFilter(" ").Matches(board));
    // The longest field, 63 characters, is searched whole and no further.
    std::memset(board.ident, 'a', 63);
    EXPECT_TRUE(discovery::BoardFilter(std::string(63, 'A')).Matches(board));
    // The record holds 63 letters, so 64 can match only if the search runs on past the field's
    // end.
    EXPECT_FALSE(discovery::BoardFilter(std::string(64, 'a')).Matches(board));
}

}  // namespace
