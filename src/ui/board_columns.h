#pragma once
// The list's columns as every view shows them: the title, and a usual text of the column's
// longest kind, which a view's column shows whole from the start.

#include "ui/main_view.h"

#include <array>

namespace ui {

struct BoardColumnLook {
    const char* title;
    const char* usualText;  // UTF-8
};

// In BoardColumn's order.
const std::array<BoardColumnLook, kBoardColumnCount>& BoardColumnLooks();

}  // namespace ui
