#pragma once
// The target-user dialog's behaviour: it shows the stored target user name, checks each name
// typed against what the clients take, and stores the name the user confirms, the moment OK
// is pressed. Cancel stores nothing. The store's failures are shown as messages of the main
// window.

#include "ui/main_view.h"
#include "ui/user_name_view.h"

namespace ui {

class UserNamePresenter final : public UserNameViewEvents {
public:
    UserNamePresenter(UserNameView& view, MainView& window) : view_(view), window_(window) {}
    // Returns when the dialog has ended.
    void Run();
    void NameConfirmed(const std::string& name) override;
    std::string NameProblem(const std::string& name) override;

private:
    UserNameView& view_;
    MainView& window_;
};

}  // namespace ui
