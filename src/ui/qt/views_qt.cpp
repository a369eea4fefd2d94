// The Qt Widgets views, the ones the Linux build links.

#include "ui/views.h"

#include "ui/qt/board_notes_dialog_qt.h"
#include "ui/qt/main_window_qt.h"
#include "ui/qt/user_actions_dialog_qt.h"
#include "ui/qt/user_name_dialog_qt.h"

namespace ui {

std::unique_ptr<MainView> CreateMainView(MainViewEvents& events) {
    return std::make_unique<qt::MainWindowQt>(events);
}

std::unique_ptr<UserNameView> CreateUserNameView() { return std::make_unique<qt::UserNameDialogQt>(); }

std::unique_ptr<BoardNotesView> CreateBoardNotesView() { return std::make_unique<qt::BoardNotesDialogQt>(); }

std::unique_ptr<UserActionsView> CreateUserActionsView() { return std::make_unique<qt::UserActionsDialogQt>(); }

}  // namespace ui
