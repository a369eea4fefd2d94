#include "platform/text_conversion.h"

#include <QString>

namespace platform {

std::string ToLocal8Bit(std::u16string_view text) {
    // Characters the locale's encoding lacks come out as its replacement character.
    const QString wide = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    return wide.toLocal8Bit().toStdString();
}

}  // namespace platform
