#include "ui/board_notes_presenter.h"

#include "discovery/visible_text.h"
#include "sessions/client_start.h"

namespace ui {

namespace {

// Cut at the limit, never inside a UTF-8 character.
std::string Limited(std::string text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace

std::string LoginRefusal(const std::string& login) {
    if (login.empty()) return {};
    if (login.size() > discovery::kMaxLoginLength) return "The login is longer than 99 bytes.";
    const std::optional<std::string> plain = discovery::PlainText(login);
    if (!plain) return "The login holds a character that cannot be typed into a client.";
    return sessions::TargetUserRefusal(*plain);
}

std::string ClientLogin(const std::string& login) { return discovery::PlainText(login).value_or(login); }

std::optional<discovery::BoardNotes> BoardNotesPresenter::Run(const BoardNotesEdit& edit) {
    confirmed_.reset();
    view_.Run(edit, *this);
    return confirmed_;
}

void BoardNotesPresenter::NotesConfirmed(const discovery::BoardNotes& notes) {
    // The dialog lets no such login be confirmed; one that came through anyway is not kept.
    if (!LoginProblem(notes.login).empty()) return;
    const std::size_t first = notes.note.find_first_not_of(" \t");
    const std::string note = first == std::string::npos
                                 ? std::string()
                                 : notes.note.substr(first, notes.note.find_last_not_of(" \t") + 1 - first);
    confirmed_ = discovery::BoardNotes{Limited(note, discovery::kMaxNoteLength),
                                       Limited(discovery::TidyTags(notes.tags), discovery::kMaxTagsLength),
                                       notes.login};
}

std::string BoardNotesPresenter::LoginProblem(const std::string& login) { return LoginRefusal(login); }

}  // namespace ui
