#pragma once
// Dialog 102, the main window: its frame and its 23 controls in template order, which is also
// the tab order. Data only; the framework builds the window from it.

#include "platform/dialog_template.h"

namespace ui {

platform::DialogTemplate MainDialogTemplate();

}  // namespace ui
