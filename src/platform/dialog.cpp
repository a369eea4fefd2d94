// What a dialog does by default, on every backend.

#include "platform/dialog.h"

#include "platform/window_styles.h"

namespace platform {

bool Dialog::OnInit() {
    BindControls();
    return true;
}

void Dialog::OnCommand(int id, Notification /*code*/) {
    if (id == kCommandOk || id == kCommandCancel) End(id);
}

void Dialog::OnClose() { OnCommand(kCommandCancel, Notification::Clicked); }

bool Dialog::OnContextMenu(int /*controlId*/, ScreenPoint /*at*/) { return false; }

}  // namespace platform
