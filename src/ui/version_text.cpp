/*
 * Splits a 32-bit number into its 16-bit halves and prints both in decimal: 0x0002000A gives
 * "2.10".
 */
#include "ui/version_text.h"

#include <cstdio>

namespace ui {

std::string FormatVersionText(std::uint32_t fileVersionMS) {
    char text[24];
    std::snprintf(text, sizeof text, "%u.%u", static_cast<unsigned>(fileVersionMS >> 16),
                  static_cast<unsigned>(fileVersionMS & 0xFFFF));
    return text;
}

}  // namespace ui
