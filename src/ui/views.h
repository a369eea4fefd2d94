#pragma once
// The toolkit's views: the build links the one of its platform (Qt Widgets on Linux, Win32 on
// Windows).

#include "ui/board_notes_view.h"
#include "ui/main_view.h"
#include "ui/user_actions_view.h"
#include "ui/user_name_view.h"

#include <memory>

namespace ui {

std::unique_ptr<MainView> CreateMainView(MainViewEvents& events);
std::unique_ptr<UserNameView> CreateUserNameView();
std::unique_ptr<BoardNotesView> CreateBoardNotesView();
std::unique_ptr<UserActionsView> CreateUserActionsView();

}  // namespace ui
