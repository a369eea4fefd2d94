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
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, format, &time));
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) {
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

// Silence and conflicts in a few words, for the state column and screen readers.
std::string StateText(const discovery::DeviceList& boards, discovery::BoardId board,
                      const discovery::ListedBoard& listed, const Silence& silence) {
    std::vector<std::string> words;
    if (!listed.site.empty()) words.push_back("At " + discovery::VisibleText(listed.site));
    if (listed.remembered)
        words.push_back("Remembered, not heard yet");
    else if (boards.IsSilent(board, silence.now, silence.threshold))
        words.push_back("Silent");
    const std::vector<discovery::BoardId> twins = boards.SameMac(board);
    if (!twins.empty())
        words.push_back("Same MAC as " + Addresses(boards, twins) +
                        (boards.IsCurrent(board) ? " (current)" : ""));
    if (listed.claimedBy) words.push_back("Address also announced by " + listed.claimedBy->hostName);
    return Joined(words, "; ");
}

std::string ConflictText(const discovery::DeviceList& boards, discovery::BoardId board,
                         const discovery::ListedBoard& listed) {
    std::vector<std::string> parts;
    if (listed.claimedBy)
        parts.push_back("Also announced by " + listed.claimedBy->hostName + " (" +
                        listed.claimedBy->mac + ")");
    const std::vector<discovery::BoardId> twins = boards.SameMac(board);
    if (!twins.empty())
        parts.push_back("Same MAC at " + Addresses(boards, twins) +
                        (boards.IsCurrent(board) ? "; this one is current" : "; the other is current"));
    return Joined(parts, "; ");
}

}  // namespace

std::string AgoText(discovery::HeardTime then, discovery::HeardTime now) {
    const long long seconds = std::max<long long>(0, duration_cast<std::chrono::seconds>(now - then).count());
    if (seconds < 60) return std::to_string(seconds) + " s ago";
    if (seconds < 60 * 60) return std::to_string(seconds / 60) + " min ago";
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
    const std::tm today = LocalTime(now);
    return {{now, threshold}, today.tm_year, today.tm_yday};
}

std::string ClockText(discovery::HeardTime time, const Moment& now) {
    const std::tm local = LocalTime(time);
    const bool sameDay = local.tm_year == now.year && local.tm_yday == now.dayOfYear;
    return Formatted(local, sameDay ? "%H:%M:%S" : "%Y-%m-%d %H:%M:%S");
}

BoardRow BoardRowOf(const discovery::DeviceList& boards, discovery::BoardId board,
                    const Moment& moment, const discovery::BoardFilter& filter) {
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
    row.state = StateText(boards, board, *listed, silence);
    row.addressOrder = record.ipAddress;
    row.lastHeardOrder =
        duration_cast<std::chrono::seconds>(listed->lastHeard.time_since_epoch()).count();
    row.greyed = boards.IsSilent(board, silence.now, silence.threshold);
    row.shown = filter.Matches(listed->searchText);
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
                         ConflictText(boards, board, *listed)};
    if (listed->remembered)
        details.lastHeard = "Not this run; last " + ClockText(listed->lastHeard, moment);
    else if (boards.IsSilent(board, silence.now, silence.threshold))
        details.lastHeard += " (silent)";
    return details;
}

}  // namespace ui
