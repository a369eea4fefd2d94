/*
 * Keeps one map from number to resource for each resource type. Registering stores into that map;
 * lookups return pointers into it, or a copy for text. Nothing locks, so registration must not
 * overlap lookups from other threads.
 */
#include "platform/resources.h"

#include <map>

namespace platform {

namespace {

template <class T>
std::map<int, T>& Table() {
    // Built on first use, so even a static initialiser elsewhere can register safely.
    static std::map<int, T> table;
    return table;
}

template <class T>
const T* Find(int id) {
    auto it = Table<T>().find(id);
    return it == Table<T>().end() ? nullptr : &it->second;
}

}  // namespace

// Registering an id again overwrites the entry in place, so pointers handed out earlier show the
// new content.
void RegisterDialog(int id, DialogTemplate dialog) { Table<DialogTemplate>()[id] = std::move(dialog); }
void RegisterMenu(int id, MenuTemplate menu) { Table<MenuTemplate>()[id] = std::move(menu); }
void RegisterString(int id, std::string text) { Table<std::string>()[id] = std::move(text); }
void RegisterIcon(int id, IconGroup icon) { Table<IconGroup>()[id] = std::move(icon); }

const DialogTemplate* FindDialog(int id) { return Find<DialogTemplate>(id); }
const MenuTemplate* FindMenu(int id) { return Find<MenuTemplate>(id); }
const IconGroup* FindIcon(int id) { return Find<IconGroup>(id); }

std::optional<DialogResources> FindDialogResources(int id) {
    const DialogTemplate* dialog = FindDialog(id);
    if (!dialog) return std::nullopt;
    // A menuId of 0 means no menu, so it is not a failure.
    const MenuTemplate* menu = dialog->menuId ? FindMenu(dialog->menuId) : nullptr;
    if (dialog->menuId && !menu) return std::nullopt;
    return DialogResources{dialog, menu};
}

std::string LoadText(int id) {
    const std::string* text = Find<std::string>(id);
    return text ? *text : std::string();
}

}  // namespace platform
