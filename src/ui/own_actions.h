#pragma once
// The user's own actions as the window offers them: read from their file, offered for the
// boards they apply to, edited in their dialog and saved back whole. A broken entry is
// skipped and reported with its line, in the status line's note and in the dialog, never
// in a box of its own at the start; the file keeps it for the user to mend.

#include "discovery/device_record.h"
#include "sessions/outcome.h"
#include "sessions/user_actions.h"
#include "ui/user_actions_view.h"

#include <string>
#include <vector>

namespace ui {

class OwnActions {
public:
    // Reads the file; no file is no actions. What is broken waits in Problems.
    void Load();
    // The broken entries of the last load or edit (or why the file could not be read), line
    // by line, for the user; empty when there are none.
    const std::string& Problems() const { return problems_; }
    // The same in a few words with the file's path, for the status line; empty when none.
    std::string ProblemNote() const;
    std::vector<std::string> Labels() const;
    std::vector<bool> OfferedFor(const discovery::DeviceRecord& board) const;
    // Runs the dialog on the file's text (the commented examples when there is no file yet),
    // with the problems of the last load or edit above it, and saves what the user confirmed; true when the actions may have changed. A file that
    // cannot be read or saved is added to the outcome.
    bool Edit(UserActionsView& view, sessions::Outcome& outcome);
    sessions::Outcome Run(std::size_t index, const discovery::DeviceRecord& board) const;

private:
    void Take(const std::string& text);

    sessions::UserActionList list_;
    std::string problems_;
    std::size_t skipped_ = 0;  // entries; 0 with problems: the file could not be read
};

}  // namespace ui
