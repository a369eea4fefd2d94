#include "discovery/visible_text.h"

#include "discovery/hidden_characters.h"
#include "discovery/utf8_text.h"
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

namespace {

bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// A board that sends UTF-8 means UTF-8 even where the code page is another.
std::u16string Decoded(std::string_view announced) {
    return IsValidUtf8(announced) ? Utf16FromUtf8(announced) : platform::FromLocal8Bit(announced);
}

// The text with each hidden character escaped; *hidden tells whether there was one.
std::u16string Escaped(const std::u16string& text, bool* hidden) {
    std::u16string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool pair = IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1]);
        const char32_t c = pair ? 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00)
                                : char32_t(unit);
        if (IsHiddenCharacter(c)) {
            AppendEscape(shown, c);
            *hidden = true;
        } else {
            shown.push_back(unit);
            if (pair) shown.push_back(text[i + 1]);
        }
        if (pair) ++i;
    }
    return shown;
}

}  // namespace

std::string VisibleText(std::string_view announced) {
    // Printable ASCII hides nothing and reads the same in every code page: the usual host
    // name costs no conversion.
    if (IsPrintableAscii(announced)) return std::string(announced);
    bool hidden = false;
    return platform::ToLocal8Bit(Escaped(Decoded(announced), &hidden));
}

std::optional<std::string> PlainText(std::string_view announced) {
    if (IsPrintableAscii(announced)) return std::string(announced);
    bool hidden = false;
    const std::u16string shown = Escaped(Decoded(announced), &hidden);
    if (hidden) return std::nullopt;
    return platform::ToLocal8Bit(shown);
}

std::string Utf8FromLocal8Bit(std::string_view text) {
    if (IsPrintableAscii(text)) return std::string(text);
    return Utf8FromUtf16(platform::FromLocal8Bit(text));
}

}  // namespace discovery
