#pragma once
// The window that owns the message boxes: the main window, set by its Qt view while it exists.
// Boxes are centred on it, and it takes the keyboard focus back when they close.

class QWidget;

namespace platform::qt {

// Null clears it. The window may go away meanwhile: it then owns nothing.
void SetBoxOwner(QWidget* window);
QWidget* BoxOwner();

}  // namespace platform::qt
