#pragma once
// Dialog units: positions in a template scale with the dialog font, a quarter of its average
// character width across and an eighth of its height down.

#include <QFont>
#include <QRect>

namespace ui::qt {

// The platform's default font at the template's point size (8 when none is given).
QFont DialogFont(int pointSize);

struct DialogUnits {
    int baseX = 0;  // average character width in pixels, rounded
    int baseY = 0;  // character height in pixels

    static DialogUnits Of(const QFont& font);
    int ToPixelsX(int x) const { return x * baseX / 4; }
    int ToPixelsY(int y) const { return y * baseY / 8; }
    QRect ToPixels(int x, int y, int cx, int cy) const {
        return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
    }
};

}  // namespace ui::qt
