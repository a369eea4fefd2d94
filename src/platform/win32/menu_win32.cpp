/*
 * Turns menu templates into Win32 menus, one level deep: the bar holds popups, and each popup
 * holds text items that carry their command as identifier.
 */
#include "platform/win32/menu_win32.h"

#include "platform/win32/locale_text_win32.h"

namespace platform::win32 {

HMENU CreatePopup(const MenuPopupTemplate& popup) {
    HMENU menu = CreatePopupMenu();
    for (const MenuItemTemplate& item : popup.items) {
        const std::wstring text = Wide(item.text);
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.command), text.c_str());
    }
    return menu;
}

HMENU CreateMenuBar(const MenuTemplate& menu) {
    HMENU bar = CreateMenu();
    for (const MenuPopupTemplate& popup : menu.popups) {
        const std::wstring text = Wide(popup.text);
        // Attached by MF_POPUP, the popup belongs to the bar and is destroyed with it.
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(CreatePopup(popup)), text.c_str());
    }
    return bar;
}

}  // namespace platform::win32
