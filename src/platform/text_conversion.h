#pragma once
// Text conversion between UTF-16 and the user's locale 8-bit encoding.

#include <string>
#include <string_view>

namespace platform {

// A character the encoding lacks becomes its replacement character.
std::string ToLocal8Bit(std::u16string_view text);
// Bytes that are no character of the encoding become U+FFFD (or the system's own choice).
std::u16string FromLocal8Bit(std::string_view text);

}  // namespace platform
