#include "ui/user_name_presenter.h"

#include "sessions/client_start.h"
#include "sessions/target_user.h"
#include "ui/show_outcome.h"

namespace ui {

void UserNamePresenter::Run() {
    sessions::Outcome read;
    const std::string name = sessions::ReadTargetUser(read);
    ShowOutcome(window_, read);
    view_.Run(name, *this);
}

void UserNamePresenter::NameConfirmed(const std::string& name) {
    // The dialog lets no such name be confirmed; one that came through anyway is not stored.
    if (const std::string problem = NameProblem(name); !problem.empty()) {
        window_.ShowMessage("The target username was not stored. " + problem, MessageKind::Warning);
        return;
    }
    ShowOutcome(window_, sessions::StoreTargetUser(name));
}

std::string UserNamePresenter::NameProblem(const std::string& name) {
    return sessions::TargetUserRefusal(name);
}

}  // namespace ui
