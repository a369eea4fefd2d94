#pragma once
// The notes dialog in plain Qt Widgets: a note, tags and a login for one board. Like the
// target-user dialog it has no owner window and blocks no other: a loop of its own runs until
// OK, Cancel, Escape, the close box or the program's end.

#include "ui/board_notes_view.h"

namespace ui::qt {

class BoardNotesDialogQt final : public BoardNotesView {
public:
    void Run(const BoardNotesEdit& edit, BoardNotesViewEvents& events) override;
};

}  // namespace ui::qt
