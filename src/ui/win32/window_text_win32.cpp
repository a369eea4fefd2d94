#include "ui/win32/window_text_win32.h"

#include "platform/text_conversion.h"

namespace ui::win32 {

std::wstring WideText(const std::string& text) {
    const std::u16string units = platform::FromLocal8Bit(text);
    return {units.begin(), units.end()};
}

void SetWindowText8(HWND window, const std::string& text) {
    SetWindowTextW(window, WideText(text).c_str());
}

std::string WindowText8(HWND window) {
    std::u16string units(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    units.resize(static_cast<std::size_t>(
        GetWindowTextW(window, reinterpret_cast<wchar_t*>(units.data()), static_cast<int>(units.size()))));
    return platform::ToLocal8Bit(units);
}

}  // namespace ui::win32
