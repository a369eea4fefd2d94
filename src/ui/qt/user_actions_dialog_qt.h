#pragma once
// The dialog that edits the user's own actions in plain Qt Widgets: the file's text in a
// monospace plain-text editor under a label, OK and Cancel. Modal over the main window; Tab
// leaves the editor, so the keyboard reaches the buttons.

#include "ui/user_actions_view.h"

namespace ui::qt {

class UserActionsDialogQt final : public UserActionsView {
public:
    std::optional<std::string> Edit(const std::string& text, const std::string& problems) override;
};

}  // namespace ui::qt
