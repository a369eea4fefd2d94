/*
 * Keeps one shared window handle without owning it; focus returns there only if it is set and
 * visible.
 */
#include "platform/win32/main_window_handle_win32.h"

namespace platform::win32 {

namespace {
HWND mainWindow = nullptr;
}  // namespace

void SetMainWindowHandle(HWND window) { mainWindow = window; }

HWND MainWindowHandle() { return mainWindow; }

void ReturnFocusToMainWindow() {
    if (mainWindow && IsWindowVisible(mainWindow)) SetForegroundWindow(mainWindow);
}

}  // namespace platform::win32
