#include "ui/user_name_presenter.h"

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
    ShowOutcome(window_, sessions::StoreTargetUser(name));
}

}  // namespace ui
