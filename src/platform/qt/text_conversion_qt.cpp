#include "platform/text_conversion.h"

#include <QString>

namespace platform {

std::string ToLocal8Bit(std::u16string_view text) {
    // Characters the locale's encoding lacks come out as its replacement character.
    const QString wide = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    return wide.toLocal8Bit().toStdString();
}

std::u16string FromLocal8Bit(std::string_view text) {
    const QString wide = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(wide.utf16()),
                          static_cast<std::size_t>(wide.size()));
}

}  // namespace platform
