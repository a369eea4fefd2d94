#pragma once
namespace ui {

// Where a minimised window draws its icon: centred in the client area, rounding up by half a
// pixel. The windowing system draws minimised windows itself here, so nothing calls this for
// painting; it keeps the rule in one place should a backend ever need it.

struct IconPosition {
    int x;
    int y;
    bool operator==(const IconPosition&) const = default;
};

// x = (clientWidth - iconWidth + 1) / 2, likewise y; signed division truncating toward zero.
IconPosition MinimisedIconPosition(int clientWidth, int clientHeight, int iconWidth,
                                   int iconHeight);

}  // namespace ui
