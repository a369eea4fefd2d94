#pragma once
// Text conversion between UTF-16 and the user's locale 8-bit encoding.

#include <string>
#include <string_view>

namespace platform {

// A character the encoding lacks becomes its default character.
std::string WideToAnsi(std::u16string_view text);

}  // namespace platform
