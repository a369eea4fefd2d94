#pragma once
// Menus built from the menu data: a window's menu bar, and the pop-up of a context menu.

#include "platform/dialog_template.h"

#include <windows.h>

namespace platform::win32 {

// The caller owns the handles: DestroyMenu, or the window's own destruction for a menu bar.
HMENU CreateMenuBar(const MenuTemplate& menu);
HMENU CreatePopup(const MenuPopupTemplate& popup);

}  // namespace platform::win32
