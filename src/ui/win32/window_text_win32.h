#pragma once
// The views' texts are 8-bit, in the user's code page; the windows take UTF-16.

#include <windows.h>

#include <string>

namespace ui::win32 {

std::wstring WideText(const std::string& text);
void SetWindowText8(HWND window, const std::string& text);
std::string WindowText8(HWND window);

}  // namespace ui::win32
