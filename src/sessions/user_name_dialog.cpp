#include "sessions/user_name_dialog.h"

#include "platform/text_conversion.h"
#include "platform/window_styles.h"
#include "sessions/target_user.h"

#include <string_view>

char16_t userNameBuffer[kUserNameBufferUnits] = {};

bool UserNameDialogProc(platform::DialogWindow& dialog, int message, std::intptr_t wParam,
                        std::intptr_t /*lParam*/) {
    if (message == platform::WM_INITDIALOG) {
        dialog.SetDlgItemText(kUserNameEditId, ReadTargetUser());
        return true;  // the first tab stop, OK, gets the focus
    }
    if (message != platform::WM_COMMAND) return false;

    switch (static_cast<int>(wParam & 0xFFFF)) {
    case platform::IDOK:
        dialog.GetDlgItemTextW(kUserNameEditId, userNameBuffer, kUserNameBufferUnits);
        dialog.EndDialog(0);
        StoreTargetUser(platform::WideToAnsi(std::u16string_view(userNameBuffer)));
        break;
    case platform::IDCANCEL:
        dialog.EndDialog(0);
        break;
    default:
        break;  // the edit field's change notices
    }
    return true;
}
