#include "ui/win32/window_place_win32.h"

#include <algorithm>

namespace ui::win32 {

void CentreOver(HWND window, HWND over) {
    const bool overShown = over && IsWindowVisible(over) && !IsIconic(over);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(overShown ? over : window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    RECT centre = work;
    if (overShown) GetWindowRect(over, &centre);
    RECT own{};
    GetWindowRect(window, &own);
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    // Its top-left corner stays on the screen when it is larger than the work area: the caption
    // is what moves it.
    const LONG left = std::max(work.left, std::min((centre.left + centre.right - width) / 2, work.right - width));
    const LONG top = std::max(work.top, std::min((centre.top + centre.bottom - height) / 2, work.bottom - height));
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ui::win32
