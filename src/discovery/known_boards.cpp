// The file: a first line naming it and its version, then one line per board of seven fields
// parted by tabs, each line ended by a line feed:
//   tarnlight known boards 1
//   192.168.0.10<TAB>02:1A:2B:3C:4D:5E<TAB>1797481770<TAB>1797481830<TAB>host<TAB>name<TAB>info
// Version 2 adds lines of notes, one per MAC, of five fields:
//   notes<TAB>02:1A:2B:3C:4D:5E<TAB>note<TAB>tags<TAB>login
// and is written only when there are notes, so that a file without them stays one that
// programs reading version 1 read. Times are whole seconds since 1970 (UTC). In the texts, printable ASCII stands for
// itself, a backslash is "\\" and every other byte "\xHH", so any byte survives an editor.

#include "discovery/known_boards.h"

#include "discovery/announcement.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <numeric>

namespace discovery {

namespace {

// Ends in a space, so the version digits follow it directly: ParseKnownBoards takes what stands
// after these 23 characters as the version.
constexpr std::string_view kHeading = "tarnlight known boards ";
constexpr std::string_view kVersion = "1";
constexpr std::string_view kNotesVersion = "2";
constexpr std::size_t kFields = 7;
constexpr std::string_view kNotesMark = "notes";
constexpr std::size_t kNotesFields = 5;

// In the order of the fields on a line, since ParseBoard finds the name of a bad field by its
// position.
const char* const kFieldNames[kFields] = {"address",   "MAC address", "first-heard time", "last-heard time",
                                          "host name", "device name", "info"};

// --- Writing ---

void AppendEscaped(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative, and the shift below would
        // give an index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
        } else {
            // A byte of 0x09 becomes \x09, so a tab or line feed inside a text cannot be taken for
            // the end of a field or line.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
}

// Rounds down to a whole second, before 1970 too: half a second before it gives -1, where a plain
// cast would give 0.
std::string SecondsText(HeardTime time) {
    return std::to_string(std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count());
}

// Looks for the zero in the first 63 bytes and takes all 63 when none is there, so a field without
// a terminator is not read past its end.
void AppendEscaped(std::string& out, const char (&field)[64]) {
    AppendEscaped(out, std::string_view(field, static_cast<std::size_t>(
                                                   std::find(field, field + sizeof field - 1, '\0') - field)));
}

void AppendNotes(std::string& out, const std::string& mac, const BoardNotes& notes) {
    out += kNotesMark;
    out += '\t';
    out += mac;
    // ParseNotes reads these three by position, so their order is part of the file format.
    for (const std::string* text : {&notes.note, &notes.tags, &notes.login}) {
        out += '\t';
        AppendEscaped(out, *text);
    }
    out += '\n';
}

void AppendBoard(std::string& out, const KnownBoard& board) {
    out += FormatDottedAddress(board.record.ipAddress);
    out += '\t';
    out += FormatMacText(board.record);
    out += '\t';
    out += SecondsText(board.firstHeard);
    out += '\t';
    out += SecondsText(board.lastHeard);
    // Host name first, unlike the order in DeviceRecord; ParseBoard expects the same order.
    for (const auto* field : {&board.record.ident, &board.record.deviceName, &board.record.deviceInfo}) {
        out += '\t';
        AppendEscaped(out, *field);
    }
    out += '\n';
}

// The positions of the boards to keep, in their given order: all of them, or those heard last.
std::vector<std::size_t> KeptBoards(const std::vector<KnownBoard>& boards) {
    std::vector<std::size_t> kept(boards.size());
    std::iota(kept.begin(), kept.end(), std::size_t{0});
    if (kept.size() <= kMaxKnownBoards) return kept;
    // Sorts positions, not records. The sort is stable, so among boards heard at the same time the
    // cut below drops those given later.
    std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
        return boards[a].lastHeard > boards[b].lastHeard;
    });
    kept.resize(kMaxKnownBoards);
    // Back to the given order. With room for two and boards heard at 7, 5 and 9, the sort gives
    // positions 2, 0, 1, the cut leaves 2, 0, and this makes them 0, 2.
    std::sort(kept.begin(), kept.end());
    return kept;
}

// --- Reading ---

bool ParseNumber(std::string_view text, unsigned max, unsigned& value) {
    // A leading zero is refused, so a number has one spelling: "0" passes, "07" does not. For an
    // unsigned value from_chars takes no sign, and the end check below refuses anything after the
    // digits.
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value <= max;
}

bool ParseAddress(std::string_view text, std::uint32_t& address) {
    address = 0;
    for (int part = 0; part < 4; ++part) {
        // The last part runs to the end of the text, so a fifth part stays in it, as "10.5", and
        // fails in ParseNumber.
        const std::size_t dot = part < 3 ? text.find('.') : text.size();
        unsigned value = 0;
        if (dot == std::string_view::npos || dot > 3 || !ParseNumber(text.substr(0, dot), 255, value))
            return false;
        address = (address << 8) | value;
        text.remove_prefix(part < 3 ? dot + 1 : dot);
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseMac(std::string_view text, std::uint16_t (&mac)[3]) {
    // Six pairs of digits and five colons. With the length fixed, the indexes below stay inside
    // the text.
    if (text.size() != 17) return false;
    for (int octet = 0; octet < 6; ++octet) {
        const std::size_t at = static_cast<std::size_t>(octet) * 3;
        if (octet > 0 && text[at - 1] != ':') return false;
        const int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
        if (high < 0 || low < 0) return false;
        const auto value = static_cast<std::uint16_t>(high * 16 + low);
        // The even octet comes first and sets the whole word, and the odd one is then added as its
        // high byte: 02:1A gives 0x1A02.
        if (octet % 2 == 0)
            mac[octet / 2] = value;
        else
            mac[octet / 2] = static_cast<std::uint16_t>(mac[octet / 2] | (value << 8));
    }
    return true;
}

bool ParseTime(std::string_view text, HeardTime& time) {
    using std::chrono::seconds;
    // The clock's own range: a time it cannot hold is no time this program wrote.
    static const auto kLimit = std::chrono::floor<seconds>(HeardTime::duration::max()).count() - 1;
    // The sign is taken off here and the next character must be a digit, because from_chars would
    // accept a minus of its own and let "--5" through.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text[0] < '0' || text[0] > '9' || (text.size() > 1 && text[0] == '0'))
        return false;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The limit is checked on the value without its sign, before the conversion to the clock's
    // finer unit, which could overflow on a larger one.
    if (ec != std::errc() || end != text.data() + text.size() || value > kLimit) return false;
    time = HeardTime(std::chrono::duration_cast<HeardTime::duration>(seconds(negative ? -value : value)));
    return true;
}

// The text unescaped into out, at most max bytes, none of them zero.
bool Unescape(std::string_view text, std::size_t max, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char byte = text[i];
        if (byte == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\\') {
                // The byte to add is already a backslash; this skips the second one of the pair.
                i += 1;
            } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
                       HexDigit(text[i + 3]) >= 0) {
                byte = static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
                i += 3;
            } else {
                return false;
            }
        } else if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) {
            return false;  // written escaped, so an editor's stray control byte is damage
        }
        // A zero, which can get here as \x00, would end a fixed-size field early. The size is
        // checked before the byte is added, so a text of exactly max bytes passes and one more
        // fails.
        if (byte == '\0' || out.size() == max) return false;
        out.push_back(byte);
    }
    return true;
}

bool ParseText(std::string_view text, char (&field)[64]) {
    std::string unescaped;
    // At most 63 bytes, which leaves room for the zero written below.
    if (!Unescape(text, sizeof field - 1, unescaped)) return false;
    std::copy(unescaped.begin(), unescaped.end(), field);
    field[unescaped.size()] = '\0';
    return true;
}

// A line of notes, or which field is wrong.
std::optional<std::string> ParseNotes(const std::vector<std::string_view>& fields, NotesByMac& notes) {
    // Checked first, since the fields are then read by index.
    if (fields.size() != kNotesFields)
        return std::to_string(kNotesFields) + " fields of notes expected, " + std::to_string(fields.size()) + " found";
    std::uint16_t mac[3]{};
    BoardNotes read;
    // An all-zero MAC names no board, so notes under it would belong to none.
    if (!ParseMac(fields[1], mac) || (mac[0] == 0 && mac[1] == 0 && mac[2] == 0)) return "bad MAC address of notes";
    if (!Unescape(fields[2], kMaxNoteLength, read.note)) return "bad note";
    if (!Unescape(fields[3], kMaxTagsLength, read.tags)) return "bad tags";
    if (!Unescape(fields[4], kMaxLoginLength, read.login)) return "bad login";
    DeviceRecord record{};
    std::copy(mac, mac + 3, record.macAddress);
    // The key is made from the parsed octets, not the text in the file, so 02:1a and 02:1A count
    // as the same MAC in the check for duplicates.
    const std::string key = NotesKey(record);
    if (notes.count(key)) return "notes of " + key + " twice";
    if (!read.Empty()) notes.emplace(key, std::move(read));
    return std::nullopt;
}

// Gives at least one field, even for an empty line, so a caller may read the first one unchecked.
// Tabs side by side give empty fields. The fields are views into the line's text and last as long
// as it does.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// The board on one line, or which field is wrong.
std::optional<std::string> ParseBoard(const std::vector<std::string_view>& fields, KnownBoard& board) {
    if (fields.size() != kFields)
        return std::to_string(kFields) + " fields expected, " + std::to_string(fields.size()) + " found";
    DeviceRecord& record = board.record;
    // All seven are parsed before the results are looked at, and the loop below names the first
    // bad one. A board that fails may be partly filled, and the caller drops it.
    const bool ok[kFields] = {
        ParseAddress(fields[0], record.ipAddress), ParseMac(fields[1], record.macAddress),
        ParseTime(fields[2], board.firstHeard),    ParseTime(fields[3], board.lastHeard),
        ParseText(fields[4], record.ident),        ParseText(fields[5], record.deviceName),
        ParseText(fields[6], record.deviceInfo)};
    for (std::size_t i = 0; i < kFields; ++i)
        if (!ok[i]) return std::string("bad ") + kFieldNames[i];
    return std::nullopt;
}

// Tells a file of some other version from a text that is no such file: "3" passes here and is then
// reported as a version not read, while "x" fails.
bool IsVersion(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Carries no boards or notes, not even those read from the lines before the damage.
KnownBoardsText Damaged(std::size_t line, const std::string& what) {
    return {{}, {}, "line " + std::to_string(line) + ": " + what};
}

}  // namespace

std::string FormatKnownBoards(const std::vector<KnownBoard>& boards, const NotesByMac& notes) {
    std::string out;
    out += kHeading;
    // Empty notes do not count, just as they are not written below; otherwise they would raise the
    // version of a file with no notes lines.
    const bool anyNotes =
        std::any_of(notes.begin(), notes.end(), [](const auto& kept) { return !kept.second.Empty(); });
    out += anyNotes ? kNotesVersion : kVersion;
    out += '\n';
    for (const std::size_t i : KeptBoards(boards)) AppendBoard(out, boards[i]);
    for (const auto& [mac, kept] : notes)
        if (!kept.Empty()) AppendNotes(out, mac, kept);
    return out;
}

KnownBoardsText ParseKnownBoards(std::string_view text) {
    // The loop below would not run for an empty text, and the result would look like a good file
    // with no boards.
    if (text.empty()) return Damaged(1, "not a known-boards file");
    KnownBoardsText parsed;
    bool withNotes = false;
    for (std::size_t number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        // The writer ends the last line with a line feed too, so a missing one means that the text
        // was cut, even if the fields look complete.
        if (end == std::string_view::npos) return Damaged(number, "cut off, no line end");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // an editor's line ends

        if (number == 1) {
            // The min is needed because substr throws when it starts past the end: a line of 3
            // characters gives an empty version and is refused below.
            const std::string_view version = line.substr(std::min(kHeading.size(), line.size()));
            if (line.substr(0, kHeading.size()) != kHeading || !IsVersion(version))
                return Damaged(number, "not a known-boards file");
            if (version != kVersion && version != kNotesVersion)
                return Damaged(number, "version " + std::string(version) + " is not one this program reads");
            withNotes = version == kNotesVersion;
            continue;
        }
        const std::vector<std::string_view> fields = SplitFields(line);
        // In version 1 such a line is read as a board and refused, with 7 fields expected and 5
        // found.
        if (withNotes && fields[0] == kNotesMark) {
            if (std::optional<std::string> wrong = ParseNotes(fields, parsed.notes)) return Damaged(number, *wrong);
            continue;
        }
        // Checked before the line is parsed: 4096 boards pass and a line for one more makes the
        // whole text damaged. Lines of notes do not count.
        if (parsed.boards.size() == kMaxKnownBoards)
            return Damaged(number, "more than " + std::to_string(kMaxKnownBoards) + " boards");
        // Zeroed for each line, so the bytes after a text's end are zero and nothing is left from
        // the line before.
        KnownBoard board{};
        if (std::optional<std::string> wrong = ParseBoard(fields, board)) return Damaged(number, *wrong);
        parsed.boards.push_back(board);
    }
    return parsed;
}

}  // namespace discovery
