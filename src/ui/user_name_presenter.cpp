/*
 * Passes itself to the view as event receiver, so a confirmed name is stored before Run returns.
 */
#include "ui/user_name_presenter.h"

#include "sessions/target_user.h"

namespace ui {

void UserNamePresenter::Run() { view_.Run(sessions::ReadTargetUser(), *this); }

void UserNamePresenter::NameConfirmed(const std::string& name) { sessions::StoreTargetUser(name); }

}  // namespace ui
