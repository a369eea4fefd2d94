#pragma once
// Which row of a dialog template names a field (list box, IP address control, edit field) for
// a screen reader: the static text level with it on its left, or just above it; failing that,
// the innermost group box around it. Rows that carry their own text (buttons, static texts,
// group boxes) are named by it and get no label here. Works on template data alone.

#include "platform/dialog_template.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

std::optional<std::size_t> LabelRowOf(const DialogTemplate& dialog, std::size_t row);

// A label's text as a name: without a trailing colon and blanks ("IP address:" -> "IP address").
std::string NameOfLabel(const std::string& text);

}  // namespace platform
