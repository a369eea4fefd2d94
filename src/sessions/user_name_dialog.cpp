#include "sessions/user_name_dialog.h"

#include "platform/text_conversion.h"
#include "sessions/target_user.h"

#include <string_view>

namespace sessions {

char16_t userNameBuffer[kUserNameBufferUnits] = {};

bool UserNameDialog::OnInit(platform::DialogWindow& dialog) {
    dialog.SetItemText(kUserNameEditId, ReadTargetUser());
    return true;  // the first tab stop, OK, gets the focus
}

void UserNameDialog::OnCommand(platform::DialogWindow& dialog, int id, platform::Notification /*code*/) {
    switch (id) {
    case platform::kCommandOk:
        dialog.CopyItemText(kUserNameEditId, userNameBuffer, kUserNameBufferUnits);
        dialog.End(0);
        StoreTargetUser(platform::ToLocal8Bit(std::u16string_view(userNameBuffer)));
        break;
    case platform::kCommandCancel:
        dialog.End(0);
        break;
    default:
        break;  // the edit field's change notices
    }
}

void RunUserNameDialog() {
    UserNameDialog handler;
    // The template is registered at start-up; without it there is no dialog and the stored
    // name stays as it was, which is all the user could have asked for.
    (void)platform::RunDialog(kUserNameDialogId, handler);
}

}  // namespace sessions
