#include "discovery/board_export.h"

#include "discovery/announcement.h"
#include "discovery/utf8_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace discovery {

namespace {

// The length stops at the first zero byte or at the array's end, so a field without a terminator
// is not overrun. The view points into the record, which must outlive it.
std::string_view Field(const char (&text)[kTextFieldSize]) { return {text, strnlen(text, sizeof text)}; }

// Spreadsheets take a cell that starts with one of these for a formula (a tab or carriage
// return may stand before one).
bool ReadsAsFormula(const std::string& text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// RFC 4180: a field with a quote, comma or line break is quoted, its quotes doubled. Other
// control characters are quoted too, so that no reader takes them for field structure.
std::string QuotedWhereNeeded(const std::string& text) {
    bool quote = false;
    for (const char c : text) quote = quote || c == '"' || c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    return quote ? Quoted(text) : text;
}

// A text from the network as the window shows it (hidden characters as escapes), kept from
// reading as a formula: an apostrophe leads the quoted cell, which spreadsheets show as text.
std::string CsvField(std::string_view announced) {
    const std::string text = VisibleUtf8(announced);
    return ReadsAsFormula(text) ? Quoted("'" + text) : QuotedWhereNeeded(text);
}

std::string NotesJson(const BoardNotes& notes) {
    std::string tags;
    std::string_view rest = notes.tags;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(", ");
        if (!tags.empty()) tags.push_back(',');
        tags.append(JsonString(rest.substr(0, comma)));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
    }
    std::string json = ",\"note\":";
    json.append(JsonString(notes.note)).append(",\"tags\":[").append(tags).append("],\"login\":");
    return json.append(JsonString(notes.login));
}

}  // namespace

std::string UtcTimeText(HeardTime time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day from going negative for times before
    // 1970. As an example, 90061 s after the epoch is day 1 plus 3661 s: 1970-01-02T01:01:01Z.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string BoardJson(const DeviceRecord& record, const std::optional<BoardTimes>& times) {
    std::string json = "{\"address\":" + JsonString(FormatDottedAddress(record.ipAddress)) +
                       ",\"mac\":" + JsonString(FormatMacText(record)) +
                       ",\"hostName\":" + JsonString(Field(record.ident)) +
                       ",\"info\":" + JsonString(Field(record.deviceInfo)) +
                       ",\"deviceName\":" + JsonString(Field(record.deviceName));
    if (times)
        json += ",\"firstHeard\":" + JsonString(UtcTimeText(times->firstHeard)) +
                ",\"lastHeard\":" + JsonString(UtcTimeText(times->lastHeard));
    // The brace has to stay the last character, because BoardsJson takes it off to append the
    // site.
    return json + "}";
}

std::string BoardsCsv(const std::vector<ExportedBoard>& boards) {
    // A list of this network alone keeps the columns it always had.
    const bool sites = std::any_of(boards.begin(), boards.end(), [](const ExportedBoard& b) { return !b.site.empty(); });
    const bool notes =
        std::any_of(boards.begin(), boards.end(), [](const ExportedBoard& b) { return !b.notes.Empty(); });
    std::string csv = "address,mac,hostName,info,deviceName,firstHeard,lastHeard";
    if (sites) csv += ",site";
    csv += notes ? ",note,tags,login\r\n" : "\r\n";
    for (const ExportedBoard& board : boards) {
        const DeviceRecord& r = *board.record;
        csv += FormatDottedAddress(r.ipAddress) + ',' + FormatMacText(r) + ',' +
               CsvField(Field(r.ident)) + ',' + CsvField(Field(r.deviceInfo)) + ',' +
               CsvField(Field(r.deviceName)) + ',' + UtcTimeText(board.times.firstHeard) + ',' +
               UtcTimeText(board.times.lastHeard);
        if (sites) csv += ',' + CsvField(board.site);
        if (notes)
            csv += ',' + CsvField(board.notes.note) + ',' + CsvField(board.notes.tags) + ',' +
                   CsvField(board.notes.login);
        csv += "\r\n";
    }
    return csv;
}

std::string BoardsJson(const std::vector<ExportedBoard>& boards) {
    if (boards.empty()) return "[]\n";
    std::string json = "[\n";
    for (std::size_t i = 0; i < boards.size(); ++i) {
        std::string board = BoardJson(*boards[i].record, boards[i].times);
        if (!boards[i].site.empty() || !boards[i].notes.Empty()) {
            board.pop_back();  // the closing brace
            if (!boards[i].site.empty()) board += ",\"site\":" + JsonString(boards[i].site);
            if (!boards[i].notes.Empty()) board += NotesJson(boards[i].notes);
            board += "}";
        }
        json += board + (i + 1 < boards.size() ? ",\n" : "\n");
    }
    return json + "]\n";
}

}  // namespace discovery
