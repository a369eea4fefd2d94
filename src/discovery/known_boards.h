#pragma once
// The boards remembered across runs, as the text of their file: what was heard of each board
// (its record, first and last heard). Reading a text that is not such a file says so instead
// of giving fewer boards, so that a damaged file is set aside, never taken as empty.

#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace discovery {

struct KnownBoard {
    DeviceRecord record;
    HeardTime firstHeard{};
    HeardTime lastHeard{};
};

// The file holds at most this many boards (those heard last are kept) ...
inline constexpr std::size_t kMaxKnownBoards = 4096;
// ... and a file larger than this is not read.
inline constexpr std::size_t kMaxKnownBoardsFileSize = 4 * 1024 * 1024;

// At most kMaxKnownBoards of them, those heard last.
std::string FormatKnownBoards(const std::vector<KnownBoard>& boards);

struct KnownBoardsText {
    std::vector<KnownBoard> boards;
    // Set when the text is not a known-boards file: what is wrong, and on which line.
    std::optional<std::string> damage;
};
KnownBoardsText ParseKnownBoards(std::string_view text);

}  // namespace discovery
