#pragma once
// The texts of an announcement are bytes from the network, meant as UTF-8 on this system but
// never checked by the board. These turn them into text that is safe to print or to save as
// UTF-8 (tarnlight-listen, the saved list). Plain computation: no platform needed.

#include <string>
#include <string_view>

namespace discovery {

// Whether every byte belongs to a well-formed UTF-8 sequence.
bool IsValidUtf8(std::string_view bytes);

// Text that IsValidUtf8 accepts, as UTF-16.
std::u16string Utf16FromUtf8(std::string_view valid);
// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

// The bytes as valid UTF-8: each byte that does not belong to a well-formed sequence becomes
// U+FFFD, as the dialog shows it.
std::string ValidUtf8(std::string_view bytes);

// ValidUtf8 as the window shows it: every control and invisible format character written as
// its escape ("\u202E", hidden_characters.h), so that a text can neither break a line, steer
// the terminal nor pass for another. A backslash stays as it is.
std::string VisibleUtf8(std::string_view bytes);

// A JSON string, quotes included, of ValidUtf8(bytes): quote, backslash and control characters
// escaped.
std::string JsonString(std::string_view bytes);

}  // namespace discovery
