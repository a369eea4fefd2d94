#pragma once
// The target-user dialog in plain Win32: built from ui::UserNameDialogLayout(), run by the
// dialog manager's own modal loop with no owner window, so that the main window stays usable
// meanwhile (a second run may even start from it while the first is open), yet opening centred
// over it. The program's end closes it as Cancel would, and none opens once the end has begun.

#include "ui/user_name_view.h"

namespace ui::win32 {

class UserNameDialog final : public ui::UserNameView {
public:
    void Run(const std::string& name, ui::UserNameViewEvents& events) override;
};

}  // namespace ui::win32
