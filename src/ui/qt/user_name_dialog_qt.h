#pragma once
// The target-user dialog in plain Qt Widgets. It has no owner window and blocks no other
// window: a loop of its own runs until OK, Cancel, Escape, the close box or the program's
// end, and the main window keeps taking input meanwhile (another of these dialogs may open
// from it). When it closes, the main window takes the keyboard focus back.

#include "ui/user_name_view.h"

namespace ui::qt {

class UserNameDialogQt final : public UserNameView {
public:
    void Run(const std::string& name, UserNameViewEvents& events) override;
};

}  // namespace ui::qt
