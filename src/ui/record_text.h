#pragma once
// A record's text field as a string: up to its first zero byte, and never past the field,
// which a board may fill to its end without a terminator.

#include <cstring>
#include <string>

namespace ui {

template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    const void* end = std::memchr(field, '\0', N);
    return std::string(field, end ? static_cast<const char*>(end) : field + N);
}

}  // namespace ui
