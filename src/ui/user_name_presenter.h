#pragma once
// The target-user dialog's behaviour: it shows the stored target user name and stores the
// name the user confirms, the moment OK is pressed. Cancel stores nothing.

#include "ui/user_name_view.h"

namespace ui {

class UserNamePresenter final : public UserNameViewEvents {
public:
    explicit UserNamePresenter(UserNameView& view) : view_(view) {}
    // Returns when the dialog has ended.
    void Run();
    void NameConfirmed(const std::string& name) override;

private:
    UserNameView& view_;
};

}  // namespace ui
