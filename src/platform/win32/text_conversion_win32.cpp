/*
 * Converts between UTF-16 and the system's ANSI code page, each way in two calls: one to measure,
 * one to fill. Empty input and a failed measurement both give an empty string.
 */
#include "platform/text_conversion.h"

#include <windows.h>

namespace platform {

std::string ToLocal8Bit(std::u16string_view text) {
    if (text.empty()) return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    // With an explicit length no ending zero is expected or counted. A character the code page
    // lacks is replaced by a substitute.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string converted(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, converted.data(), bytes, nullptr, nullptr);
    return converted;
}

std::u16string FromLocal8Bit(std::string_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (units <= 0) return {};
    std::u16string converted(static_cast<std::size_t>(units), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), length,
                        reinterpret_cast<wchar_t*>(converted.data()), units);
    return converted;
}

}  // namespace platform
