#pragma once
// The notes dialog in plain Win32: built from ui::BoardNotesDialogLayout(), run by the dialog
// manager's own modal loop with no owner window, as the target-user dialog is, and opening
// centred over the main window. The program's end closes it as Cancel would. Its fields are
// UTF-16, given and taken as UTF-8.

#include "ui/board_notes_view.h"

namespace ui::win32 {

class BoardNotesDialog final : public ui::BoardNotesView {
public:
    void Run(const ui::BoardNotesEdit& edit, ui::BoardNotesViewEvents& events) override;
};

}  // namespace ui::win32
