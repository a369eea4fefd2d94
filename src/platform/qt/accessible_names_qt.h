#pragma once
// Names for screen readers, given to a built dialog's fields from its template: a field's
// label (or, lacking one, its group box) names the field and the inner widgets that take its
// focus, and a label is tied to its field as the field's buddy.

#include "platform/dialog_template.h"

#include <vector>

class QWidget;

namespace platform::qt {

// widgets[i] is the widget of dialog.controls[i], or null when that row made none.
void NameFieldsByTheirLabels(const DialogTemplate& dialog, const std::vector<QWidget*>& widgets);

}  // namespace platform::qt
