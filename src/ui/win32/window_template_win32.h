#pragma once
// The in-memory DIALOGEX template the dialog manager builds a window from, made from a window
// layout (window_layout_win32.h). Controls keep the layout's order, which is the tab order. The
// window starts hidden; its owner shows it once its initialisation is done.

#include "ui/win32/window_layout_win32.h"

#include <cstdint>
#include <vector>

namespace ui::win32 {

// The control id each part gets; the views keep their own numbers.
using ControlIdOf = int (*)(ui::ControlPart part);

// DWORD-aligned template bytes.
std::vector<std::uint32_t> BuildWindowTemplate(const ui::WindowLayout& layout, ControlIdOf idOf);

}  // namespace ui::win32
