#include "ui/minimised_icon_position.h"

namespace ui {

IconPosition MinimisedIconPosition(int clientWidth, int clientHeight, int iconWidth,
                                   int iconHeight) {
    // C++ integer division truncates toward zero, as the rule asks.
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

}  // namespace ui
