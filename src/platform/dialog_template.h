#pragma once
// Dialog, menu and icon resources as plain data. The framework builds windows from them;
// nothing here knows how they are drawn.

#include "platform/window_styles.h"

#include <string>
#include <vector>

namespace platform {

enum class ControlKind { ListBox, IpAddress, Edit, PushButton, StaticText, GroupBox };

struct ControlTemplate {
    ControlKind kind;
    int id;  // -1 for controls nobody addresses
    std::string text;
    int x, y, cx, cy;    // dialog units
    ControlStyle style;  // every control is a child of its dialog
    int textLimit = 0;   // an edit field takes at most this many UTF-16 units; 0: no limit
};

struct DialogTemplate {
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DialogStyles style;
    int menuId = 0;  // 0: no menu
    std::string caption;
    std::string fontName;  // the platform's dialog font stands in for it
    int pointSize = 8;
    std::vector<ControlTemplate> controls;  // template order is tab order
};

struct MenuItemTemplate {
    std::string text;
    int command;
};

struct MenuPopupTemplate {
    std::string text;
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
    std::vector<MenuPopupTemplate> popups;
};

// One image of an icon group, as XPM source lines (header line, colours, pixel rows).
struct IconImage {
    int size;          // width = height in pixels
    int bitsPerPixel;  // 4, 8 or 24
    const char* const* xpm;
};

struct IconGroup {
    std::vector<IconImage> images;
};

}  // namespace platform
