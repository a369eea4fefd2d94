#pragma once
// The notes dialog's behaviour: it shows a board's notes, refuses a login that the clients
// would refuse as a target user (with the reason), and gives what the user confirmed, tidied
// (tags apart by ", ", texts no longer than they are kept). Cancel gives nothing.

#include "ui/board_notes_view.h"

#include <optional>

namespace ui {

// Why the clients would refuse the login (UTF-8) as the target user; empty when they take it,
// and for no login.
std::string LoginRefusal(const std::string& login);
// The login in the program's encoding, as the clients are given it.
std::string ClientLogin(const std::string& login);

class BoardNotesPresenter final : public BoardNotesViewEvents {
public:
    explicit BoardNotesPresenter(BoardNotesView& view) : view_(view) {}
    // Returns when the dialog has ended.
    std::optional<discovery::BoardNotes> Run(const BoardNotesEdit& edit);
    void NotesConfirmed(const discovery::BoardNotes& notes) override;
    std::string LoginProblem(const std::string& login) override;

private:
    BoardNotesView& view_;
    std::optional<discovery::BoardNotes> confirmed_;
};

}  // namespace ui
