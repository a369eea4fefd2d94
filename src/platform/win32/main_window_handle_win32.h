#pragma once
// The main window of the run, while it exists: message boxes take it as their owner, and a
// dialog that closes gives it the focus back. The main view sets it; the rest only reads it.

#include <windows.h>

namespace platform::win32 {

void SetMainWindowHandle(HWND window);
// Null when there is none.
HWND MainWindowHandle();
// The focus back to the main window once a window of ours has closed: without a window
// manager it would otherwise fall nowhere and the keyboard would stop reaching us.
void ReturnFocusToMainWindow();

}  // namespace platform::win32
