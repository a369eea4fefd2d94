#pragma once
// A board as text for other programs: one JSON object (the keys of tarnlight-listen --json,
// with first and last heard where known), and the list saved as CSV or as a JSON array.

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

// {"address":..,"mac":..,"hostName":..,"info":..,"deviceName":..} plus, with times,
// "firstHeard" and "lastHeard" as UTC texts ("2026-12-17T04:29:30Z"). No newline.
std::string BoardJson(const DeviceRecord& record, const std::optional<BoardTimes>& times = {});

struct ExportedBoard {
    const DeviceRecord* record;
    BoardTimes times;
};

// A heading line and one line per board, fields quoted where they need it (RFC 4180),
// lines ended by CRLF.
std::string BoardsCsv(const std::vector<ExportedBoard>& boards);
// A JSON array of BoardJson objects, one a line.
std::string BoardsJson(const std::vector<ExportedBoard>& boards);

}  // namespace discovery
