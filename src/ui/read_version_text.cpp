/*
 * Looks up the fixed part of a file's version block and prints its upper version number as text.
 */
#include "ui/read_version_text.h"

#include "platform/version_info.h"

#include <cstdio>

namespace ui {

std::string ReadVersionText(const std::string& path) {
    const platform::Result<platform::FixedFileInfo> info = platform::ReadFixedFileInfo(path);
    // A failed read gives the empty text, not "0.0".
    if (!info) return {};
    return FormatVersionText(info->fileVersionMS);
}

std::string FormatVersionText(std::uint32_t fileVersionMS) {
    // The longest result, "65535.65535", needs 12 characters with its terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%u.%u", static_cast<unsigned>(fileVersionMS >> 16),
                  static_cast<unsigned>(fileVersionMS & 0xFFFF));
    return text;
}

}  // namespace ui
