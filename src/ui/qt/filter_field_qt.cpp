#include "ui/qt/filter_field_qt.h"

#include <QKeyEvent>

namespace ui::qt {

FilterField::FilterField(QWidget* parent) : QLineEdit(parent) {}

void FilterField::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // QLineEdit passes Enter on after reporting it, for a dialog's default button; here it is
    // the field's alone.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

}  // namespace ui::qt
