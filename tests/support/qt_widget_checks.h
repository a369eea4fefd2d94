#pragma once
// Driving and reading Qt widgets as a user and a screen reader meet them: a right click, the
// context menu it opens, the contrast of a widget's text as drawn, a widget's accessible name.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

// What the window system sends for a right click: the press (which moves a list's choice)
// and then the request for a context menu.
inline void RightClick(QWidget* target, QPoint pos) {
    QTest::mouseClick(target, Qt::RightButton, {}, pos);
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &request);
}

inline QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

inline QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
}

// Chooses the item with the mouse, as the user would.
inline void Choose(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() != text) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
    }
    ADD_FAILURE() << "no item " << text.toStdString();
}

// WCAG's relative luminance.
inline double Luminance(QColor colour) {
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// The contrast ratio of a widget's text as drawn (in the part given, else all of it): the most
// frequent colour is the background, the text's colour the one that stands out most from it.
inline double DrawnContrast(QWidget* widget, QRect part = {}) {
    const QImage picture = widget->grab(part.isValid() ? part : QRect(QPoint(0, 0), QSize(-1, -1))).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    double best = 1.0;
    for (const auto& [colour, count] : counts) {
        const double la = Luminance(QColor(colour)), lb = Luminance(QColor(background));
        best = std::max(best, (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05));
    }
    return best;
}

inline std::string AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).toStdString() : std::string();
}
