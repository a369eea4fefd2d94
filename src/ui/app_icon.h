#pragma once
// Icon group 128: the program's icon in nine images (48, 32 and 16 pixels, each at 4, 8 and
// 24 bits per pixel), drawn by icons/make_icons.py.

#include <vector>

namespace ui {

// One image of an icon group, as XPM source lines (header line, colours, pixel rows).
struct IconImage {
    int size;          // width = height in pixels
    int bitsPerPixel;  // 4, 8 or 24
    const char* const* xpm;
};

struct IconGroup {
    std::vector<IconImage> images;
};

IconGroup AppIconGroup();

}  // namespace ui
