/*
 * Pins the placing of an icon in a client area, worked out separately for width and height: space
 * left over plus one, halved toward zero. For 48 and 32 that is 17 / 2 = 8; oversized icons may
 * get negative offsets.
 */
#include "ui/minimised_icon_position.h"

#include <gtest/gtest.h>

namespace {

TEST(MinimisedIconPosition, CentresRoundingTowardZero) {
    const struct {
        const char* name;
        int clientW, clientH, iconW, iconH;
        ui::IconPosition expected;
    } cases[] = {
        {"client_48_icon_32", 48, 48, 32, 32, {8, 8}},
        {"odd_width_rounds_up", 33, 48, 32, 32, {1, 8}},
        {"narrower_than_icon", 30, 48, 32, 32, {0, 8}},   // (30 - 32 + 1) / 2 = 0, not -1
        {"much_narrower", 20, 10, 32, 32, {-5, -10}},    // -11 / 2 = -5 and -21 / 2 = -10
        {"width_and_height_apart", 100, 40, 32, 16, {34, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::MinimisedIconPosition(c.clientW, c.clientH, c.iconW, c.iconH), c.expected);
    }
}

}  // namespace
