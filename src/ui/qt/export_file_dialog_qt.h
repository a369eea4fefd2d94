#pragma once
// Where to save the list, and as what: a save dialog offering CSV and JSON. The format is the
// file name's extension when it names one of the two, else the filter chosen, whose
// extension a bare name then takes.

#include "ui/main_view.h"

#include <optional>

class QWidget;

namespace ui::qt {

// Nothing when the user cancels, or the program ends while the dialog is open.
std::optional<ExportChoice> AskExportFileQt(QWidget* owner);

}  // namespace ui::qt
