#pragma once
// The program's resource table: dialogs, menus, strings and icons looked up by number. The
// ui layer registers them once at start-up; every other layer only looks them up.

#include "platform/dialog_template.h"

#include <optional>
#include <string>

namespace platform {

void RegisterDialog(int id, DialogTemplate dialog);
void RegisterMenu(int id, MenuTemplate menu);
void RegisterString(int id, std::string text);
void RegisterIcon(int id, IconGroup icon);

// Null / empty when nothing is registered under the id.
const DialogTemplate* FindDialog(int id);
const MenuTemplate* FindMenu(int id);
const IconGroup* FindIcon(int id);
std::string LoadText(int id);

// What a dialog is built from: its template and its menu (null when it has none).
struct DialogResources {
    const DialogTemplate* dialog;
    const MenuTemplate* menu;
};
// Nothing when the template, or the menu it names, is not registered: such a dialog never opens.
std::optional<DialogResources> FindDialogResources(int id);

}  // namespace platform
