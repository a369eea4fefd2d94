#include "discovery/visible_text.h"

#include "discovery/hidden_characters.h"
#include "platform/text_conversion.h"

#include <algorithm>

namespace discovery {

namespace {

void AppendEscape(std::u16string& out, char32_t c) {
    for (const char ascii : CharacterEscape(c)) out.push_back(static_cast<char16_t>(ascii));
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string VisibleText(std::string_view announced) {
    // Printable ASCII hides nothing and reads the same in every code page: the usual host
    // name costs no conversion.
    if (std::all_of(announced.begin(), announced.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
        return std::string(announced);
    const std::u16string text = platform::FromLocal8Bit(announced);
    std::u16string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool pair = IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1]);
        const char32_t c = pair ? 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00)
                                : char32_t(unit);
        if (IsHiddenCharacter(c)) {
            AppendEscape(shown, c);
        } else {
            shown.push_back(unit);
            if (pair) shown.push_back(text[i + 1]);
        }
        if (pair) ++i;
    }
    return platform::ToLocal8Bit(shown);
}

}  // namespace discovery
