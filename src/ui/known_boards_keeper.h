#pragma once
// Remembering boards across runs, while the user wants it: what was heard of each board, by
// address, kept in the program's own file. Loading lists the remembered boards (greyed until
// heard); a damaged file is set aside and reported, never taken as empty and written over.
// The notes kept by MAC are held here whether boards are remembered or not: while they are
// not, nothing is read or written and the notes last for this run.

#include "discovery/device_list.h"
#include "discovery/known_boards.h"
#include "sessions/outcome.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ui {

inline constexpr const char* kKnownBoardsFile = "known-boards";

class KnownBoardsKeeper {
public:
    // Reads the file and lists its boards that are not listed yet; gives their handles. A file
    // that cannot be read, or is damaged, is added to the outcome.
    std::vector<discovery::BoardId> Load(discovery::DeviceList& boards, sessions::Outcome& outcome);
    // The board was listed or heard again.
    void Heard(const discovery::ListedBoard& board);
    void Forget(std::uint32_t address);
    // The board's notes; none for a board without a MAC.
    discovery::BoardNotes NotesOf(const discovery::DeviceRecord& board) const;
    // Keeps them by the board's MAC (empty notes drop them); false for a board without one.
    bool SetNotes(const discovery::DeviceRecord& board, const discovery::BoardNotes& notes);
    // Writes the file if anything changed since it was read or written.
    void Save();

private:
    std::map<std::uint32_t, discovery::KnownBoard> known_;
    discovery::NotesByMac notes_;
    // Set in this run: what a file read later says of these MACs is older.
    std::set<std::string> notesSet_;
    bool loaded_ = false;
    bool changed_ = false;
};

}  // namespace ui
