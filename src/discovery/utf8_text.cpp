/*
 * Checks and converts text between UTF-8 and UTF-16, and repairs or escapes UTF-8 for display and
 * JSON. Reading UTF-8 rests on SequenceLength, which decides what counts as well-formed.
 * ValidUtf8, VisibleUtf8 and JsonString go through EachCharacter, so they accept arbitrary bytes
 * and replace the same ones. Utf16FromUtf8 makes no replacements and relies on its caller having
 * checked the text with IsValidUtf8. No state is kept between calls.
 */
#include "discovery/utf8_text.h"

#include "discovery/hidden_characters.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at bytes[i], or 0 when there is none.
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
    // The cast matters where char is signed: byte 0xE2 would otherwise compare as a negative
    // number.
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII; a continuation
    // byte (80 to BF) cannot lead either.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;              // no overlong forms
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3, high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;             // nothing above U+10FFFF
    else return 0;
    // Must come before the reads below: a sequence cut off by the end of the text counts as
    // ill-formed.
    if (i + length > bytes.size()) return 0;
    // ED A0 80, which would encode the surrogate U+D800, fails here because A0 is above 9F.
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return length;
}

// Calls put once per character, in order, with a whole well-formed sequence or kReplacement, never
// an empty view.
template <typename Put>
void EachCharacter(std::string_view bytes, Put put) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, i);
        put(n == 0 ? kReplacement : bytes.substr(i, n));
        // A bad byte is skipped alone, so a valid character right after it survives: E2 82 41
        // gives two replacements, then "A".
        i += n == 0 ? 1 : n;
    }
}

// C0 controls and DEL.
bool IsAsciiControl(std::string_view character) {
    return character.size() == 1 &&
           (static_cast<std::uint8_t>(character[0]) < 0x20 || character[0] == 0x7F);
}

// The code point of one well-formed sequence.
char32_t CodePoint(std::string_view character) {
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(character[k]); };
    if (character.size() == 1) return at(0);
    // The shift strips the lead byte's length marker: for three bytes, 0xFF >> 4 leaves the low
    // four bits.
    char32_t c = at(0) & (0xFF >> (character.size() + 1));
    for (std::size_t k = 1; k < character.size(); ++k) c = (c << 6) | (at(k) & 0x3F);
    return c;
}

}  // namespace

namespace discovery {

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::u16string Utf16FromUtf8(std::string_view valid) {
    std::u16string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size();) {
        // The minimum of 1 keeps the loop advancing even if the precondition is broken.
        const std::size_t n = std::max<std::size_t>(SequenceLength(valid, i), 1);
        const auto at = [&](std::size_t k) { return static_cast<char32_t>(static_cast<std::uint8_t>(valid[i + k])); };
        constexpr char32_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        char32_t c = at(0) & kLeadBits[n];
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (at(k) & 0x3F);
        // Above U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, giving D83D and
        // DE00.
        if (c > 0xFFFF) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += n;
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is joined and both units are consumed: D83D DE00
        // becomes U+1F600.
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string ValidUtf8(std::string_view bytes) {
    std::string out;
    EachCharacter(bytes, [&](std::string_view c) { out += c; });
    return out;
}

std::string VisibleUtf8(std::string_view bytes) {
    std::string out;
    EachCharacter(bytes, [&](std::string_view c) {
        // CodePoint needs a well-formed sequence, which EachCharacter guarantees, the replacement
        // included.
        const char32_t code = CodePoint(c);
        out += IsHiddenCharacter(code) ? CharacterEscape(code) : std::string(c);
    });
    return out;
}

std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    EachCharacter(bytes, [&](std::string_view c) {
        if (c == "\"") out += "\\\"";
        else if (c == "\\") out += "\\\\";
        else if (c == "\n") out += "\\n";
        else if (c == "\r") out += "\\r";
        else if (c == "\t") out += "\\t";
        else if (IsAsciiControl(c)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(static_cast<std::uint8_t>(c[0])));
            out += escaped;
        } else {
            out += c;
        }
    });
    return out + "\"";
}

}  // namespace discovery
