// The main window's Qt view grows: each control follows the right and bottom edges as the
// layout says, the window maximises, and its size is given back and restored in pixels, never
// below the layout's.

#include "main_window_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

using ui::ControlPart;

// Grown by some pixels across and down: each control moved or grown by them, or left alone.
TEST_F(MainWindowTest, ControlsFollowTheEdgesAsTheWindowGrows) {
    std::map<ControlPart, QRect> before;
    for (const ui::ControlLayout& c : ui::MainWindowLayout().controls)
        if (c.part != ControlPart::None) before[c.part] = part(c.part)->geometry();
    constexpr int dx = 150, dy = 90;
    window.resize(window.width() + dx, window.height() + dy);
    const struct {
        ControlPart part;
        int moveX, moveY, growX, growY;  // in steps of dx and dy
    } cases[] = {
        {ControlPart::Filter, 0, 0, 1, 0},     {ControlPart::DeviceList, 0, 0, 1, 1},
        {ControlPart::Address, 1, 0, 0, 0},    {ControlPart::Mac, 1, 0, 0, 0},
        {ControlPart::Conflict, 1, 0, 0, 0},   {ControlPart::Telnet, 0, 1, 0, 0},
        {ControlPart::Exit, 0, 1, 0, 0},       {ControlPart::Sftp, 0, 1, 0, 0},
        {ControlPart::Status, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        const QRect was = before[c.part];
        EXPECT_EQ(part(c.part)->geometry(), QRect(was.x() + c.moveX * dx, was.y() + c.moveY * dy,
                                                  was.width() + c.growX * dx, was.height() + c.growY * dy));
    }
    // Every control stays inside the window.
    for (const ui::ControlLayout& c : ui::MainWindowLayout().controls)
        if (c.part != ControlPart::None) {
            EXPECT_TRUE(part(c.part)->parentWidget()->rect().contains(part(c.part)->geometry())) << static_cast<int>(c.part);
        }
    EXPECT_EQ(window.Size(), (ui::WindowSize{window.width(), window.height(), false}));

    window.resize(window.minimumSize());
    for (const auto& [p, was] : before) EXPECT_EQ(part(p)->geometry(), was) << static_cast<int>(p);
}

TEST_F(MainWindowTest, MaximisedTheListTakesTheRoom) {
    const QSize normal = window.size();
    const int listWidth = part(ControlPart::DeviceList)->width();
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized() && window.size() != normal; }, 5000));
    EXPECT_GT(part(ControlPart::DeviceList)->width(), listWidth);
    const ui::WindowSize size = window.Size();
    EXPECT_TRUE(size.maximised);
    EXPECT_EQ(QSize(size.width, size.height), normal);  // the size it comes back to
}

// Restored before the window shows: the size as given, the layout's where it is smaller, and
// maximised when it was.
TEST(MainWindowSize, RestoredNeverBelowTheLayout) {
    const struct {
        const char* name;
        int dw, dh;  // from the smallest size
        ui::WindowSize expected;  // in steps of the same
    } cases[] = {
        {"larger", 200, 100, {200, 100, false}},
        {"narrower", -50, 100, {0, 100, false}},
        {"both_smaller", -50, -30, {0, 0, false}},
        {"zero_is_the_smallest", -100000, -100000, {0, 0, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingViewEvents events;
        ui::qt::MainWindowQt window(events);
        const QSize least = window.minimumSize();
        window.RestoreSize({std::max(0, least.width() + c.dw), std::max(0, least.height() + c.dh), false});
        EXPECT_EQ(window.Size(), (ui::WindowSize{least.width() + c.expected.width,
                                                 least.height() + c.expected.height, false}));
    }
    RecordingViewEvents events;
    ui::qt::MainWindowQt window(events);
    const QSize least = window.minimumSize();
    window.RestoreSize({least.width() + 40, least.height() + 20, true});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.Size(), (ui::WindowSize{least.width() + 40, least.height() + 20, true}));
}

}  // namespace
