#pragma once
// A board as text for other programs: one JSON object (the keys of tarnlight-listen --json,
// with first and last heard where known), and the list saved as CSV or as a JSON array. Texts
// from the network are written as UTF-8 (utf8_text.h). Plain computation: no platform needed.

#include "discovery/board_notes.h"
#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <optional>
#include <string>
#include <vector>

namespace discovery {

struct BoardTimes {
    HeardTime firstHeard{};
    HeardTime lastHeard{};
};

// The time in UTC to the second, as "2026-12-17T04:29:30Z".
std::string UtcTimeText(HeardTime time);

// {"address":..,"mac":..,"hostName":..,"info":..,"deviceName":..} plus, with times,
// "firstHeard" and "lastHeard" as UtcTimeText. No newline.
std::string BoardJson(const DeviceRecord& record, const std::optional<BoardTimes>& times = {});

struct ExportedBoard {
    const DeviceRecord* record;
    BoardTimes times;
    std::string site{};  // a board of another network's; empty for one heard here
    BoardNotes notes{};  // the user's, as UTF-8
};

// A heading line (the JSON keys) and one line per board, fields quoted where they need it
// (RFC 4180), lines ended by CRLF. Texts are as the window shows them (VisibleUtf8), and one
// that a spreadsheet would take for a formula (=, +, -, @ first) is quoted behind an
// apostrophe, so that it reads as text; the JSON forms keep the exact texts. When any board is of another network, a last column "site"
// names its site (empty for the boards heard here). When any board has notes, the columns
// "note", "tags" and "login" follow, formula-safe as the announced texts.
std::string BoardsCsv(const std::vector<ExportedBoard>& boards);
// A JSON array of BoardJson objects, one a line; a board of another network has a key
// "site", and a board with notes the keys "note", "tags" (an array) and "login".
std::string BoardsJson(const std::vector<ExportedBoard>& boards);

}  // namespace discovery
