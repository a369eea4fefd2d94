#pragma once
// The boards remembered across runs, as the text of their file: what was heard of each board
// (its record, first and last heard), and the notes kept by MAC (board_notes.h). Reading a text
// that is not such a file says so instead of giving fewer boards, so that a damaged file is set aside, never taken as empty.

#include "discovery/board_notes.h"
#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <cstddef>
#include <map>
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

// Notes by NotesKey (the MAC text); none empty.
using NotesByMac = std::map<std::string, BoardNotes>;

// At most kMaxKnownBoards of them, those heard last. Without notes the file is of the first
// version, which every earlier program reads.
std::string FormatKnownBoards(const std::vector<KnownBoard>& boards, const NotesByMac& notes = {});

struct KnownBoardsText {
    std::vector<KnownBoard> boards;
    NotesByMac notes;
    // Set when the text is not a known-boards file: what is wrong, and on which line.
    std::optional<std::string> damage;
};
KnownBoardsText ParseKnownBoards(std::string_view text);

}  // namespace discovery
