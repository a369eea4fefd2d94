#pragma once
// Which control of a window's layout names a field (list, address field, text field) for a
// screen reader: the label level with it on its left, or just above it; failing that, the
// innermost group box around it. Controls that carry their own text (buttons, labels, group
// boxes) are named by it and get no label here. Works on layout data alone.

#include "ui/window_layout.h"

#include <cstddef>
#include <optional>
#include <string>

namespace ui {

// The index in layout.controls of the control that names controls[field].
std::optional<std::size_t> LabelOf(const WindowLayout& layout, std::size_t field);

// A label's text as a name: without its mnemonic marker and a trailing colon and blanks
// ("IP address:" -> "IP address", "Fi&nd:" -> "Find").
std::string NameOfLabel(const std::string& text);

}  // namespace ui
