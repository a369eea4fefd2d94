#pragma once
// The layer's 8-bit texts are in the user's code page; the windows take UTF-16.

#include <string>

namespace platform::win32 {

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

}  // namespace platform::win32
