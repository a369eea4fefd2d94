#include "ui/qt/dialog_units_qt.h"

#include <QApplication>
#include <QFontMetrics>

namespace ui::qt {

QFont DialogFont(int pointSize) {
    QFont font = QApplication::font();
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

DialogUnits DialogUnits::Of(const QFont& font) {
    // The classic measure: the mean advance of the 52 Latin letters, rounded.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    return DialogUnits{(metrics.horizontalAdvance(letters) + 26) / 52, metrics.height()};
}

}  // namespace ui::qt
