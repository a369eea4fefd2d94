/*
 * Builds the two menus as plain data and enters them, the dialogs, the strings and the icon group
 * in the platform's table by number. A menu item carries the command id that the main dialog's
 * message map looks for with code 0, so a new item needs an id and an entry there to have an
 * effect of its own.
 */
#include "ui/resources.h"

#include "platform/resources.h"
#include "ui/app_icon.h"
#include "ui/main_dialog_template.h"
#include "ui/resource_ids.h"
#include "ui/user_name_dialog_template.h"

namespace ui {

platform::MenuTemplate MainMenuTemplate() {
    return {{
        {"Settings", {{"Target Username", ID_SETTINGS_TARGET_USERNAME}}},
        {"About", {{"Version", ID_ABOUT_VERSION}}},
    }};
}

platform::MenuTemplate CopyMenuTemplate() {
    return {{
        {"Copy",
         {{"Copy IP address", ID_COPY_IP_ADDRESS},
          {"Copy MAC address", ID_COPY_MAC_ADDRESS},
          {"Copy host name", ID_COPY_HOST_NAME},
          {"Copy command", ID_COPY_COMMAND}}},
    }};
}

void RegisterResources() {
    platform::RegisterDialog(IDD_TARNLIGHT_DIALOG, MainDialogTemplate());
    platform::RegisterDialog(IDD_TARGET_USER, UserNameDialogTemplate());
    platform::RegisterMenu(IDR_MAIN_MENU, MainMenuTemplate());
    platform::RegisterMenu(IDR_COPY_MENU, CopyMenuTemplate());
    platform::RegisterString(IDS_SOCKETS_INIT_FAILED, "Windows sockets initialization failed.");
    platform::RegisterString(IDS_TITLE, "Tarnlight");
    platform::RegisterIcon(IDR_MAINFRAME, AppIconGroup());
}

}  // namespace ui
