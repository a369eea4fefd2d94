#pragma once
// The procedure of the user-name dialog (template 135, registered by the ui layer): shows the
// stored target user name and, on OK, hands back the edited text in userNameBuffer. It stores
// nothing itself; OnTargetUsername does.

#include "platform/dialog_box.h"

#include <cstdint>

inline constexpr int kUserNameDialogId = 135;
inline constexpr int kUserNameEditId = 1012;
inline constexpr int kUserNameBufferUnits = 100;  // 99 units and a terminating zero

// The text of the last confirmed dialog; lives as long as the process.
extern char16_t userNameBuffer[kUserNameBufferUnits];

// Ends the dialog with the address of userNameBuffer after OK, with 0 after Cancel.
bool UserNameDialogProc(platform::DialogWindow& dialog, int message, std::intptr_t wParam,
                        std::intptr_t lParam);
