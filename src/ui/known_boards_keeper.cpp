#include "ui/known_boards_keeper.h"

#include "platform/data_file.h"
#include "platform/error_codes.h"

#include <algorithm>

namespace ui {

namespace {

std::string ErrorText(int code) { return platform::errors::Describe(code); }

}  // namespace

std::vector<discovery::BoardId> KnownBoardsKeeper::Load(discovery::DeviceList& boards,
                                                        sessions::Outcome& outcome) {
    std::vector<discovery::BoardId> listed;
    const platform::Result<std::string> text =
        platform::ReadDataFile(kKnownBoardsFile, discovery::kMaxKnownBoardsFileSize);
    loaded_ = true;
    if (!text) {
        if (text.error() != platform::errors::kNotFound)
            outcome.Fail("The known boards could not be read from " +
                         platform::DataFilePath(kKnownBoardsFile) + ": " + ErrorText(text.error()));
        // Unreadable is not empty: nothing is written over it in this run.
        if (text.error() != platform::errors::kNotFound) loaded_ = false;
        return listed;
    }
    const discovery::KnownBoardsText parsed = discovery::ParseKnownBoards(*text);
    if (parsed.damage) {
        const platform::Result<std::string> aside = platform::SetDataFileAside(kKnownBoardsFile);
        if (aside)
            outcome.Fail("The known boards file " + platform::DataFilePath(kKnownBoardsFile) +
                         " is damaged (" + *parsed.damage + "). It was set aside as " + *aside + ".");
        else {
            outcome.Fail("The known boards file " + platform::DataFilePath(kKnownBoardsFile) +
                         " is damaged (" + *parsed.damage + ") and could not be set aside: " +
                         ErrorText(aside.error()));
            loaded_ = false;
        }
        return listed;
    }
    for (const auto& [mac, notes] : parsed.notes)
        if (!notesSet_.count(mac)) notes_[mac] = notes;
    for (const discovery::KnownBoard& board : parsed.boards) {
        known_[board.record.ipAddress] = board;
        if (const auto id = boards.Remember(board.record, board.firstHeard, board.lastHeard))
            listed.push_back(*id);
    }
    return listed;
}

void KnownBoardsKeeper::Heard(const discovery::ListedBoard& board) {
    // The presenter also passes boards just loaded; these must not count as a change.
    if (board.remembered) return;
    // A new address gets an empty entry here, whose default lastHeard makes the test below false.
    discovery::KnownBoard& known = known_[board.record.ipAddress];
    // A board remembered from before keeps the time it was first heard.
    const bool same = known.lastHeard != discovery::HeardTime{} && discovery::SameBoard(known.record, board.record);
    // For the same board, first heard at 100 in the file and at 500 now, 100 is kept; a different
    // board at this address starts at 500.
    known = {board.record, same ? std::min(known.firstHeard, board.firstHeard) : board.firstHeard,
             board.lastHeard};
    changed_ = true;
}

void KnownBoardsKeeper::Forget(std::uint32_t address) {
    if (known_.erase(address) != 0) changed_ = true;
}

discovery::BoardNotes KnownBoardsKeeper::NotesOf(const discovery::DeviceRecord& board) const {
    // Asked for every row drawn: with no notes at all, the MAC is not even formatted.
    if (notes_.empty()) return {};
    const auto found = notes_.find(discovery::NotesKey(board));
    return found == notes_.end() ? discovery::BoardNotes{} : found->second;
}

bool KnownBoardsKeeper::SetNotes(const discovery::DeviceRecord& board, const discovery::BoardNotes& notes) {
    const std::string key = discovery::NotesKey(board);
    if (key.empty()) return false;
    if (notes.Empty())
        notes_.erase(key);
    else
        notes_[key] = notes;
    notesSet_.insert(key);
    changed_ = true;
    return true;
}

void KnownBoardsKeeper::Save() {
    if (!loaded_ || !changed_) return;
    std::vector<discovery::KnownBoard> boards;
    boards.reserve(known_.size());
    for (const auto& [address, board] : known_) boards.push_back(board);
    const platform::Status saved =
        platform::ReplaceDataFile(kKnownBoardsFile, discovery::FormatKnownBoards(boards, notes_));
    // Failed (a full disk): the old file stays whole, and the next save tries again.
    if (saved) changed_ = false;
}

}  // namespace ui
