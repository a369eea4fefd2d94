#pragma once
// The user-name dialog (template 135, registered by the ui layer): shows the stored target
// user name and, on OK, stores the edited text at once. A second user-name dialog opened
// meanwhile keeps this one's caller waiting until it ends; the name confirmed here must not
// wait with it.

#include "platform/dialog_box.h"

namespace sessions {

inline constexpr int kUserNameDialogId = 135;
inline constexpr int kUserNameEditId = 1012;
inline constexpr int kUserNameBufferUnits = 100;  // 99 units and a terminating zero

// The text of the last confirmed dialog; lives as long as the process.
extern char16_t userNameBuffer[kUserNameBufferUnits];

// OK copies the text into userNameBuffer and stores it; then, as after Cancel, the dialog
// ends with 0, which leaves the caller nothing more to store.
class UserNameDialog final : public platform::DialogHandler {
public:
    bool OnInit(platform::DialogWindow& dialog) override;
    void OnCommand(platform::DialogWindow& dialog, int id, platform::Notification code) override;
};

// Runs the dialog until OK or Cancel.
void RunUserNameDialog();

}  // namespace sessions
