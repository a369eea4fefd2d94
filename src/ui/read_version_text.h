#pragma once
// The first two numbers of an executable's file version ("1.4"), read from the version block
// compiled into it; the empty text when the file has none.

#include <cstdint>
#include <string>

namespace ui {

std::string ReadVersionText(const std::string& path);

// "%u.%u" of the high and the low 16 bits of the fixed part's fileVersionMS.
std::string FormatVersionText(std::uint32_t fileVersionMS);

}  // namespace ui
