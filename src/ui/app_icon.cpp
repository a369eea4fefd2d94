/*
 * Lists the program's icon images, pairing each XPM array with its size and depth; an image holds
 * only a pointer to its array.
 */
#include "ui/app_icon.h"

#include "ui/icons/tarnlight_16_24.xpm"
#include "ui/icons/tarnlight_16_4.xpm"
#include "ui/icons/tarnlight_16_8.xpm"
#include "ui/icons/tarnlight_32_24.xpm"
#include "ui/icons/tarnlight_32_4.xpm"
#include "ui/icons/tarnlight_32_8.xpm"
#include "ui/icons/tarnlight_48_24.xpm"
#include "ui/icons/tarnlight_48_4.xpm"
#include "ui/icons/tarnlight_48_8.xpm"

namespace ui {

// The numbers in a row must agree with the array named beside them; nothing here compares the two.
IconGroup AppIconGroup() {
    return {{
        {48, 4, tarnlight_48_4},
        {32, 4, tarnlight_32_4},
        {16, 4, tarnlight_16_4},
        {48, 8, tarnlight_48_8},
        {32, 8, tarnlight_32_8},
        {16, 8, tarnlight_16_8},
        {48, 24, tarnlight_48_24},
        {32, 24, tarnlight_32_24},
        {16, 24, tarnlight_16_24},
    }};
}

}  // namespace ui
