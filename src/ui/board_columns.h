#pragma once
// The list's column titles, the same in every view.

#include <string>
#include <vector>

namespace ui {

// In BoardColumn's order.
const std::vector<std::string>& BoardColumnTitles();

}  // namespace ui
