#pragma once
// Dialog 135, the target user name: OK, Cancel, a label and the name's edit field.

#include "platform/dialog_template.h"

namespace ui {

platform::DialogTemplate UserNameDialogTemplate();

}  // namespace ui
