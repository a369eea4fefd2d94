#include "ui/board_texts.h"

#include "discovery/announcement.h"
#include "discovery/visible_text.h"
#include "platform/local_time.h"
#include "ui/record_text.h"

#include <ctime>

namespace ui {

namespace {

using std::chrono::duration_cast;

std::tm LocalTime(discovery::HeardTime time) {
    return platform::LocalTime(std::chrono::system_clock::to_time_t(time));
}

std::string Formatted(const std::tm& time, const char* format) {
    // The longest format used here gives 19 characters. A result that did not fit would make
    // strftime return 0 and the text empty.
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, format, &time));
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) {
        // Looks at the text so far, not at the position, so empty leading parts bring no
        // separator.
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// A few of them and how many more: a MAC announced from thousands of addresses (a flood) would
// otherwise put thousands of addresses into every one of their rows.
std::string Addresses(const discovery::DeviceList& boards, const std::vector<discovery::BoardId>& ids) {
    constexpr std::size_t kNamed = 3;
    std::vector<std::string> texts;
    for (const discovery::BoardId id : ids) {
        if (texts.size() == kNamed) break;
        if (const discovery::DeviceRecord* record = boards.Find(id))
            texts.push_back(discovery::FormatDottedAddress(record->ipAddress));
    }
    std::string text = Joined(texts, ", ");
    if (ids.size() > texts.size()) text += " and " + std::to_string(ids.size() - texts.size()) + " more";
    return text;
}

// What is wrong with a board, or worth saying, looked up once for its row.
struct Standing {
    bool remembered = false;  // not heard this run yet
    bool silent = false;
    std::vector<discovery::BoardId> twins;      // the same MAC at other addresses
    std::vector<discovery::BoardId> namesakes;  // other boards with its host name
    bool Conflicts(const discovery::ListedBoard& listed) const {
        return listed.claimedBy || !twins.empty() || !namesakes.empty();
    }
};

Standing StandingOf(const discovery::DeviceList& boards, discovery::BoardId board,
                    const discovery::ListedBoard& listed, const Silence& silence) {
    return {listed.remembered, !listed.remembered && boards.IsSilent(board, silence.now, silence.threshold),
            boards.SameMac(board), boards.SameHostName(board)};
}

// Silence, conflicts and a new name in a few words, for the state column and screen readers.
// The site has a column of its own.
std::string StateText(const discovery::DeviceList& boards, discovery::BoardId board,
                      const discovery::ListedBoard& listed, const Standing& standing) {
    std::vector<std::string> words;
    if (standing.remembered)
        words.push_back("Remembered, not heard yet");
    else if (standing.silent)
        words.push_back("Silent");
    if (!standing.twins.empty())
        words.push_back("Same MAC as " + Addresses(boards, standing.twins) +
                        (boards.IsCurrent(board) ? " (current)" : ""));
    if (listed.claimedBy) words.push_back("Address also announced by " + listed.claimedBy->hostName);
    if (!standing.namesakes.empty()) words.push_back("Host name also at " + Addresses(boards, standing.namesakes));
    if (!listed.renamedFrom.empty()) words.push_back("Renamed from " + listed.renamedFrom);
    return Joined(words, "; ");
}

StateOrder OrderOf(const discovery::ListedBoard& listed, const Standing& standing) {
    if (standing.Conflicts(listed)) return StateOrder::Conflict;
    if (standing.silent) return StateOrder::Silent;
    if (standing.remembered) return StateOrder::Remembered;
    return StateOrder::Usual;
}

// The state's words as the filter finds them: those shown, and "conflict" for every kind.
bool StateMatches(const discovery::ListedBoard& listed, const Standing& standing, const std::string& state,
                  const discovery::BoardFilter& filter) {
    if (state.empty()) return false;
    std::string text = standing.Conflicts(listed) ? "conflict; " : "";
    for (const char c : state) text.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return filter.Matches(text);
}

bool NotesMatch(const discovery::BoardNotes& notes, const discovery::BoardFilter& filter) {
    return !filter.IsEmpty() && !notes.Empty() && filter.Matches(discovery::NotesSearchText(notes));
}

std::string ConflictText(const discovery::DeviceList& boards, discovery::BoardId board,
                         const discovery::ListedBoard& listed, const Standing& standing) {
    std::vector<std::string> parts;
    if (listed.claimedBy)
        parts.push_back("Also announced by " + listed.claimedBy->hostName + " (" +
                        listed.claimedBy->mac + ")");
    if (!standing.twins.empty())
        parts.push_back("Same MAC at " + Addresses(boards, standing.twins) +
                        (boards.IsCurrent(board) ? "; this one is current" : "; the other is current"));
    if (!standing.namesakes.empty()) parts.push_back("Same host name at " + Addresses(boards, standing.namesakes));
    if (!listed.renamedFrom.empty()) parts.push_back("Renamed from " + listed.renamedFrom);
    return Joined(parts, "; ");
}

}  // namespace

std::string AgoText(discovery::HeardTime then, discovery::HeardTime now) {
    // A clock set back can put then after now; the age is held at 0 instead of going negative.
    const long long seconds = std::max<long long>(0, duration_cast<std::chrono::seconds>(now - then).count());
    if (seconds < 60) return std::to_string(seconds) + " s ago";
    // Division drops the rest: 119 seconds is "1 min ago".
    if (seconds < 60 * 60) return std::to_string(seconds / 60) + " min ago";
    // Hours run up to 48, so the day count starts at 2 and needs no singular: 172799 seconds is
    // "47 h ago", 172800 is "2 days ago".
    if (seconds < 48 * 60 * 60) return std::to_string(seconds / 3600) + " h ago";
    return std::to_string(seconds / 86400) + " days ago";
}

discovery::HeardTime AgoTextChangesAt(discovery::HeardTime then, discovery::HeardTime now) {
    using std::chrono::seconds;
    const long long elapsed = std::max<long long>(0, duration_cast<seconds>(now - then).count());
    // The unit AgoText counts in at this age; the text changes as the next one is full.
    const long long unit = elapsed < 60 ? 1 : elapsed < 60 * 60 ? 60 : elapsed < 48 * 60 * 60 ? 3600 : 86400;
    return then + seconds((elapsed / unit + 1) * unit);
}

Moment Moment::At(discovery::HeardTime now, std::chrono::seconds threshold) {
    // Year and day are kept as std::tm counts them, from 1900 and from 0; they serve only for
    // comparison with other local times.
    const std::tm today = LocalTime(now);
    return {{now, threshold}, today.tm_year, today.tm_yday};
}

std::string ClockText(discovery::HeardTime time, const Moment& now) {
    const std::tm local = LocalTime(time);
    // The day of the year alone would take the same day of another year for today.
    const bool sameDay = local.tm_year == now.year && local.tm_yday == now.dayOfYear;
    return Formatted(local, sameDay ? "%H:%M:%S" : "%Y-%m-%d %H:%M:%S");
}

bool PassesFilter(const discovery::DeviceList& boards, discovery::BoardId board, const Silence& silence,
                  const discovery::BoardFilter& filter, const discovery::BoardNotes& notes) {
    const discovery::ListedBoard* listed = boards.FindListed(board);
    if (!listed) return false;
    if (filter.Matches(listed->searchText) || NotesMatch(notes, filter)) return true;
    const Standing standing = StandingOf(boards, board, *listed, silence);
    return StateMatches(*listed, standing, StateText(boards, board, *listed, standing), filter);
}

BoardRow BoardRowOf(const discovery::DeviceList& boards, discovery::BoardId board,
                    const Moment& moment, const discovery::BoardFilter& filter,
                    const std::string& localSite, const discovery::BoardNotes& notes) {
    const Silence& silence = moment.silence;
    BoardRow row;
    row.board = board;
    const discovery::ListedBoard* listed = boards.FindListed(board);
    if (!listed) return row;
    const discovery::DeviceRecord& record = listed->record;
    // Announced texts with their hidden characters made visible; the record keeps what came.
    row.hostName = discovery::VisibleText(FieldText(record.ident));
    row.address = discovery::FormatDottedAddress(record.ipAddress);
    row.mac = discovery::FormatMacText(record);
    row.info = discovery::VisibleText(FieldText(record.deviceInfo));
    row.name = discovery::VisibleText(FieldText(record.deviceName));
    row.lastHeard = ClockText(listed->lastHeard, moment);
    const Standing standing = StandingOf(boards, board, *listed, silence);
    row.state = StateText(boards, board, *listed, standing);
    row.notes = discovery::VisibleText(discovery::NotesText(notes));
    row.site = listed->site.empty() ? localSite : discovery::VisibleText(listed->site);
    row.addressOrder = record.ipAddress;
    row.lastHeardOrder =
        duration_cast<std::chrono::seconds>(listed->lastHeard.time_since_epoch()).count();
    row.stateOrder = OrderOf(*listed, standing);
    row.greyed = boards.IsSilent(board, silence.now, silence.threshold);
    row.shown = filter.Matches(listed->searchText) || NotesMatch(notes, filter) ||
                StateMatches(*listed, standing, row.state, filter);
    return row;
}

BoardDetails DetailsOf(const discovery::DeviceList& boards, discovery::BoardId board,
                       const Moment& moment, const std::string& localSite) {
    const Silence& silence = moment.silence;
    const discovery::ListedBoard* listed = boards.FindListed(board);
    if (!listed) return {};
    const discovery::DeviceRecord& record = listed->record;
    BoardDetails details{record.ipAddress,
                         discovery::FormatMacText(record),
                         discovery::VisibleText(FieldText(record.ident)),
                         discovery::VisibleText(FieldText(record.deviceInfo)),
                         discovery::VisibleText(FieldText(record.deviceName)),
                         listed->site.empty() ? localSite : discovery::VisibleText(listed->site),
                         AgoText(listed->lastHeard, silence.now),
                         ConflictText(boards, board, *listed, StandingOf(boards, board, *listed, silence))};
    if (listed->remembered)
        details.lastHeard = "Not this run; last " + ClockText(listed->lastHeard, moment);
    else if (boards.IsSilent(board, silence.now, silence.threshold))
        details.lastHeard += " (silent)";
    return details;
}

}  // namespace ui
