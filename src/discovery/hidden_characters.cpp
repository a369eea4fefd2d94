/*
 * Decides by a scan of a fixed table of code point ranges whether a character is hidden, and
 * spells a character as an ASCII escape; the two functions share no state.
 */
#include "discovery/hidden_characters.h"

#include <cstdio>

namespace discovery {

namespace {

struct Range {
    char32_t first, last;
};

// Unicode's controls (Cc) and format characters (Cf), and the invisible fillers.
constexpr Range kHidden[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605},
    {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x08E2, 0x08E2},
    {0x115F, 0x1160}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E},
    {0x2060, 0x2064}, {0x2066, 0x206F}, {0x3164, 0x3164}, {0xD800, 0xDFFF},
    {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

}  // namespace

bool IsHiddenCharacter(char32_t c) {
    for (const Range& range : kHidden)
        if (c >= range.first && c <= range.last) return true;
    return false;
}

std::string CharacterEscape(char32_t c) {
    char escape[16];
    const int length = c > 0xFFFF ? std::snprintf(escape, sizeof escape, "\\U%08X", unsigned(c))
                                  : std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
    return std::string(escape, static_cast<std::size_t>(length));
}

}  // namespace discovery
