#include "ui/board_columns.h"

namespace ui {

const std::array<BoardColumnLook, kBoardColumnCount>& BoardColumnLooks() {
    // The widest address, MAC and time as they are drawn; names as a bench of boards has them.
    static constexpr std::array<BoardColumnLook, kBoardColumnCount> looks{{
        {"Host name", "rack-c-05-spare"},
        {"IP address", "255.255.255.255"},
        {"MAC address", "DD:DD:DD:DD:DD:DD"},
        {"Info", "Cortex-M7 r1p2"},
        {"Device name", "Rack a slot 13 (spare)"},
        {"Last heard", "0000-00-00 00:00:00"},
        {"State", "Address also announced by rack-c-05-spare"},
    }};
    return looks;
}

}  // namespace ui
