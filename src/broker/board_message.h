#pragma once
// One board as a relay publishes it: a retained message under "tarnlight/<site>/<key>", the key
// being the board's MAC ("02-1A-2B-3C-4D-5E") or, for an all-zero MAC, its address. The payload
// is the board's JSON (discovery/board_export.h: the keys of tarnlight-listen --json, with
// first and last heard) plus "site". Whatever arrives from the broker is outside input: it is
// decoded strictly and refused with a reason, never repaired. Plain text: no platform needed.

#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace broker {

// Far above a real record (about 300 bytes); a longer payload is refused unread.
constexpr std::size_t kMaxBoardMessageBytes = 4096;
// What Tarnlight subscribes to: every board of every site.
inline constexpr std::string_view kAllBoardsTopic = "tarnlight/+/+";

// A site's name: 1 to 32 of A-Z a-z 0-9 . _ -, so that it is one topic level and safe to show.
bool IsSiteName(std::string_view name);

struct BoardMessage {
    std::string site;
    discovery::DeviceRecord record{};
    discovery::HeardTime firstHeard{};
    discovery::HeardTime lastHeard{};
};

// "tarnlight/<site>/<key>".
std::string BoardTopic(std::string_view site, const discovery::DeviceRecord& record);
std::string EncodeBoardMessage(const BoardMessage& message);

// The board a message names, when the topic is a board's topic, the payload a well-formed
// record of that board (the same site and key as the topic, each field of the right type and
// length, a host name that passes the host-name rule, a valid unicast address), and no larger
// than kMaxBoardMessageBytes. Otherwise nothing, with why set.
std::optional<BoardMessage> DecodeBoardMessage(std::string_view topic, std::string_view payload,
                                               std::string& why);

}  // namespace broker
