#include "ui/board_columns.h"

namespace ui {

const std::vector<std::string>& BoardColumnTitles() {
    static const std::vector<std::string> titles{"Host name", "IP address", "MAC address", "Info",
                                                 "Device name", "Last heard", "State"};
    return titles;
}

}  // namespace ui
