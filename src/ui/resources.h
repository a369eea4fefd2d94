#pragma once
// The program's resources: dialogs 102 and 135, menus 139 and 140, strings 103 and 104 and
// icon group 128. RegisterResources puts them into the platform's resource table; main runs it
// once before anything looks one up.

#include "platform/dialog_template.h"

namespace ui {

void RegisterResources();

// Menu 139, the main window's menu bar.
platform::MenuTemplate MainMenuTemplate();

// Menu 140, the context menu of the device list and the details panel.
platform::MenuTemplate CopyMenuTemplate();

}  // namespace ui
