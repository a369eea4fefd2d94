#include "platform/qt/accessible_names_qt.h"

#include "platform/control_label.h"

#include <QLabel>
#include <QWidget>

namespace platform::qt {

namespace {

// The control and every inner widget that can hold its focus (the four fields of an IP
// address control, say): a screen reader announces whichever has the focus.
void SetName(QWidget* widget, const QString& name) {
    if (widget->accessibleName().isEmpty()) widget->setAccessibleName(name);
    for (QWidget* inner : widget->findChildren<QWidget*>())
        if (inner->focusPolicy() != Qt::NoFocus && inner->accessibleName().isEmpty())
            inner->setAccessibleName(name);
}

}  // namespace

void NameFieldsByTheirLabels(const DialogTemplate& dialog, const std::vector<QWidget*>& widgets) {
    for (std::size_t row = 0; row < dialog.controls.size() && row < widgets.size(); ++row) {
        const std::optional<std::size_t> label = LabelRowOf(dialog, row);
        if (!label || !widgets[row]) continue;
        SetName(widgets[row], QString::fromLocal8Bit(NameOfLabel(dialog.controls[*label].text)));
        if (auto* labelWidget = qobject_cast<QLabel*>(widgets[*label])) labelWidget->setBuddy(widgets[row]);
    }
}

}  // namespace platform::qt
