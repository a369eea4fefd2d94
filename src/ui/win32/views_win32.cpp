// The Windows build's views: plain Win32.

#include "ui/views.h"

#include "ui/win32/board_notes_dialog_win32.h"
#include "ui/win32/main_window_win32.h"
#include "ui/win32/user_actions_dialog_win32.h"
#include "ui/win32/user_name_dialog_win32.h"

namespace ui {

std::unique_ptr<MainView> CreateMainView(MainViewEvents& events) {
    return std::make_unique<win32::MainWindow>(events);
}

std::unique_ptr<UserNameView> CreateUserNameView() {
    return std::make_unique<win32::UserNameDialog>();
}

std::unique_ptr<BoardNotesView> CreateBoardNotesView() {
    return std::make_unique<win32::BoardNotesDialog>();
}

std::unique_ptr<UserActionsView> CreateUserActionsView() {
    return std::make_unique<win32::UserActionsDialog>();
}

}  // namespace ui
