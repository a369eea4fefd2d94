#pragma once
// What the window says of a listed board: its row (column texts, sort keys, greyed, state
// words, whether the filter passes it) and its details panel, at a given time. Silence is
// judged against the threshold.

#include "discovery/board_filter.h"
#include "discovery/board_notes.h"
#include "discovery/device_list.h"
#include "ui/main_view.h"

#include <chrono>
#include <string>

namespace ui {

struct Silence {
    discovery::HeardTime now;
    std::chrono::seconds threshold;
};

// The present moment as rows are drawn: its silence threshold, and the local date of now,
// looked up once for every row of a batch.
struct Moment {
    Silence silence;
    int year = 0;
    int dayOfYear = 0;
    static Moment At(discovery::HeardTime now, std::chrono::seconds threshold);
};

// localSite: what the Site column says of a board heard here; notes: the user's for it.
BoardRow BoardRowOf(const discovery::DeviceList& boards, discovery::BoardId board,
                    const Moment& moment, const discovery::BoardFilter& filter,
                    const std::string& localSite = {}, const discovery::BoardNotes& notes = {});
// Whether the board's row passes the filter: its texts (board_filter.h), the user's note and
// tags, or its state's words, which also say "conflict" for every kind of conflict.
bool PassesFilter(const discovery::DeviceList& boards, discovery::BoardId board, const Silence& silence,
                  const discovery::BoardFilter& filter, const discovery::BoardNotes& notes = {});
// localSite: what the site field says of a board heard here.
BoardDetails DetailsOf(const discovery::DeviceList& boards, discovery::BoardId board,
                       const Moment& moment, const std::string& localSite = {});
// "12 s ago", "5 min ago", "3 h ago", "2 days ago".
std::string AgoText(discovery::HeardTime then, discovery::HeardTime now);
// The first moment after now at which AgoText(then, ...) says something else.
discovery::HeardTime AgoTextChangesAt(discovery::HeardTime then, discovery::HeardTime now);
// The local clock time, "14:03:12"; a day other than now's also gets its date.
std::string ClockText(discovery::HeardTime time, const Moment& now);

}  // namespace ui
