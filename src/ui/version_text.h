#pragma once
// The first two numbers of a version as the title shows them ("1.4").

#include <cstdint>

#include <string>

namespace ui {

// "%u.%u" of the high and the low 16 bits of a version block's fileVersionMS.
std::string FormatVersionText(std::uint32_t fileVersionMS);

}  // namespace ui
