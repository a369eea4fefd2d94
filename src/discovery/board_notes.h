#pragma once
// What the user keeps of a board beside what it announces: a note, tags and a login name to
// use on it instead of the default target user. Kept by the board's MAC, so that a board keeps
// them across new addresses and names; a board that announces no MAC has none.

#include "discovery/device_record.h"

#include <string>
#include <string_view>

namespace discovery {

struct BoardNotes {
    std::string note;
    std::string tags;   // comma-separated, as TidyTags leaves them
    std::string login;  // empty: the default target user
    bool Empty() const { return note.empty() && tags.empty() && login.empty(); }
    friend bool operator==(const BoardNotes&, const BoardNotes&) = default;
};

// The longest note, tags and login kept, in bytes: a dialog's field, not a document.
inline constexpr std::size_t kMaxNoteLength = 1000;
inline constexpr std::size_t kMaxTagsLength = 300;
inline constexpr std::size_t kMaxLoginLength = 99;

// "lab2, flaky": each tag without the blanks around it, empty ones left out, in the given order.
std::string TidyTags(std::string_view tags);
// The Notes column: the note, then the tags in brackets ("PSU swapped [lab2, flaky]").
std::string NotesText(const BoardNotes& notes);
// What the filter searches of them (board_filter.h): the note and the tags, lower-cased.
std::string NotesSearchText(const BoardNotes& notes);
// The key notes are kept by: the MAC text; empty for a board that announces no MAC (all zero).
std::string NotesKey(const DeviceRecord& record);

}  // namespace discovery
