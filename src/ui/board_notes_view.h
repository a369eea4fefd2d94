#pragma once
// The notes dialog ("Tarnlight - Notes") as its presenter sees it: a board's note, tags and
// login to edit, the login checked as it is typed, and what the user confirmed. One view per
// toolkit.

#include "discovery/board_notes.h"

#include <string>

namespace ui {

struct BoardNotesEdit {
    std::string board;  // which board, as the dialog names it
    discovery::BoardNotes notes;
    std::string kept;   // where what is confirmed is kept, in a few words
};

class BoardNotesViewEvents {
public:
    virtual ~BoardNotesViewEvents() = default;
    // OK: the dialog has closed with these texts, as typed, as UTF-8.
    virtual void NotesConfirmed(const discovery::BoardNotes& notes) = 0;
    // The login field's text, as shown first and after each change: why no client would take
    // it, which the dialog shows with OK unavailable; empty when it can be kept.
    virtual std::string LoginProblem(const std::string& login) = 0;
};

class BoardNotesView {
public:
    virtual ~BoardNotesView() = default;
    // Runs the dialog modally until OK, Cancel (Escape, the close box) or the program's end;
    // OK reports the edited texts before this returns.
    virtual void Run(const BoardNotesEdit& edit, BoardNotesViewEvents& events) = 0;
};

}  // namespace ui
