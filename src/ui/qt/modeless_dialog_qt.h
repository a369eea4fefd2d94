#pragma once
// A dialog owned by no window and modal to none, run in a loop of its own: the main window goes
// on taking input meanwhile (another such dialog may open from it).

class QDialog;
class QWidget;

namespace ui::qt {

// Shows the dialog with the focus on the widget and returns once the dialog has finished (OK,
// Cancel, Escape, the close box) or the program's end has rejected it; the main window then
// takes the focus back.
void RunModeless(QDialog& dialog, QWidget* focus);

// Under X without a window manager the focus would otherwise fall to the root window.
void ReturnFocusToMainWindow();

}  // namespace ui::qt
