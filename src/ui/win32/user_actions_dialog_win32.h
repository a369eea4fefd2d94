#pragma once
// The dialog that edits the user's own actions in plain Win32: the actions file's text in a
// multi-line field of a fixed-pitch font, OK and Cancel; modal to the main window and centred
// over it, run by the dialog manager's loop. The program's end closes it as Cancel would.

#include "ui/user_actions_view.h"

namespace ui::win32 {

class UserActionsDialog final : public ui::UserActionsView {
public:
    std::optional<std::string> Edit(const std::string& text, const std::string& problems) override;
};

}  // namespace ui::win32
