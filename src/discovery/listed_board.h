#pragma once
// A listed board: the record its announcements made, when it was heard, and what conflicts
// with it. Owned by the device list.

#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <optional>
#include <string>

namespace discovery {

// Another board (another MAC or host name) that announced an address already listed.
struct AddressClaim {
    std::string mac;       // as FormatMacText gives it
    std::string hostName;  // its host name, hidden characters made visible
    HeardTime heard{};     // its latest announcement
};

struct ListedBoard {
    DeviceRecord record;
    HeardTime firstHeard{};
    HeardTime lastHeard{};
    // Known from an earlier run and not heard in this one yet: its times are those
    // remembered.
    bool remembered = false;
    // The latest other board that announced this address, if any did.
    std::optional<AddressClaim> claimedBy;
    // The texts the filter searches, lower-cased (board_filter.h).
    std::string searchText;
    // A board of another network, from the broker (remote_board.h): its site and key there,
    // and when its message expires. Empty for a board heard here.
    std::string site{};
    std::string remoteKey{};
    HeardTime expiresAt{};
    // The host name it had before it announced the one it has now, hidden characters made
    // visible; empty while it keeps the name it was first listed with.
    std::string renamedFrom{};
};

}  // namespace discovery
