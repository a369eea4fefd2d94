#pragma once
// The user's own actions as the window offers them: read from their file, offered for the
// boards they apply to, edited in their dialog and saved back whole. A broken entry is
// reported with its line and skipped; the file keeps it for the user to mend.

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
    // The broken entries of the last load or edit as a message for the user, once; empty when
    // there are none.
    std::string TakeProblems();
    std::vector<std::string> Labels() const;
    std::vector<bool> OfferedFor(const discovery::DeviceRecord& board) const;
    // Runs the dialog on the file's text (the commented examples when there is no file yet)
    // and saves what the user confirmed; true when the actions may have changed. A file that
    // cannot be read or saved is added to the outcome.
    bool Edit(UserActionsView& view, sessions::Outcome& outcome);
    sessions::Outcome Run(std::size_t index, const discovery::DeviceRecord& board) const;

private:
    void Take(const std::string& text);

    sessions::UserActionList list_;
    std::string problems_;
};

}  // namespace ui
