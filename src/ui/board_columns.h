#pragma once
// The list's columns as every view shows them: the title, and a usual text of the column's
// longest kind, which a view's column shows whole from the start.

#include "ui/main_view.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace ui {

struct BoardColumnLook {
    const char* title;
    const char* usualText;  // UTF-8
};

// In BoardColumn's order.
const std::array<BoardColumnLook, kBoardColumnCount>& BoardColumnLooks();

// Rows of one state, sorted by State either way: by host name (ASCII letters' case aside, then
// as given), then by address, so that both views list them alike whatever order they came in.
int CompareEqualStates(std::string_view hostA, std::uint32_t addressA, std::string_view hostB,
                       std::uint32_t addressB);

}  // namespace ui
