#pragma once
// Icon group 128: the program's icon in nine images (48, 32 and 16 pixels, each at 4, 8 and
// 24 bits per pixel), drawn by icons/make_icons.py.

#include "platform/dialog_template.h"

namespace ui {

platform::IconGroup AppIconGroup();

}  // namespace ui
