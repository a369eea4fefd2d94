#pragma once
// Where the program's dialogs open: centred over the main window, as far as the screen's work
// area lets them, whether or not it owns them; in the middle of the work area while the main
// window is hidden, minimised or not there.

#include <windows.h>

namespace ui::win32 {

// Moves the window (a dialog not yet shown) to its place over the other one.
void CentreOver(HWND window, HWND over);

}  // namespace ui::win32
