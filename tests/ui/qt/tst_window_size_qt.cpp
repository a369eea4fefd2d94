// The main window's Qt view and its sizes: it opens at a size that shows every column whole,
// within the screen; grown, the room goes to the list; its size is given back and restored,
// never below the smallest; the columns widen to their texts until the user sizes one, and
// what the user set is given back and restored. Nothing in the window is cut, at any scale
// (the suite runs at QT_SCALE_FACTOR 1, 1.5 and 2).

#include "main_window_fixture.h"
#include "ui/qt/address_field_qt.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ui::BoardColumn;
using ui::ControlPart;

// Usual texts of a bench of boards, the longest of each column.
ui::BoardRow UsualRow(std::uint64_t serial) {
    ui::BoardRow row;
    row.board = {serial};
    row.hostName = "rack-c-05-spare";
    row.address = "192.168.100.200";
    row.mac = "02:00:00:0C:05:01";
    row.info = "Cortex-M7 r1p2";
    row.name = "Rack c slot 05 (spare)";
    row.lastHeard = "2027-01-05 14:03:22";
    row.state = "Same MAC as 192.168.100.200 (current)";
    row.notes = "PSU swapped [lab2, flaky]";
    return row;
}

int ColumnsWidth(const QTreeView& list) {
    int width = 0;
    for (int column = 0; column < ui::kBoardColumnCount; ++column) width += list.header()->sectionSize(column);
    return width;
}

// Whether every cell of the row fits its column.
bool RowFits(const QTreeView& list, int row) {
    for (int column = 0; column < ui::kBoardColumnCount; ++column) {
        const QString text = list.model()->index(row, column).data().toString();
        if (list.fontMetrics().horizontalAdvance(text) > list.header()->sectionSize(column)) return false;
    }
    return true;
}

// Opened at its own size on a screen large enough, usual rows show whole with no scroll bar
// across; on any screen the size fits it.
TEST(MainWindowOpens, AtASizeThatShowsEveryColumnWithinTheScreen) {
    RecordingViewEvents events;
    ui::qt::MainWindowQt window(events);
    const QSize screen = window.screen()->availableGeometry().size();
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());

    window.resize(window.QMainWindow::sizeHint());  // as on a screen without limits
    window.ShowBoards({UsualRow(1)});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.boardList()->model()->rowCount() == 1; }, 5000));
    QTest::qWait(50);  // the columns' fitting turn
    EXPECT_TRUE(RowFits(*window.boardList(), 0));
    EXPECT_FALSE(window.boardList()->horizontalScrollBar()->isVisible());
    EXPECT_LE(ColumnsWidth(*window.boardList()), window.boardList()->viewport()->width());
}

// Grown, the list takes the room across and down; the details keep their width beside it.
TEST_F(MainWindowTest, GrownTheRoomGoesToTheList) {
    const QSize list = part(ControlPart::DeviceList)->size();
    const int details = part(ControlPart::Mac)->width();
    const int buttons = part(ControlPart::Exit)->mapTo(&window, QPoint()).y();
    constexpr int dx = 150, dy = 90;
    window.resize(window.width() + dx, window.height() + dy);
    EXPECT_EQ(part(ControlPart::DeviceList)->size(), list + QSize(dx, dy));
    EXPECT_EQ(part(ControlPart::Mac)->width(), details);
    EXPECT_EQ(part(ControlPart::Exit)->mapTo(&window, QPoint()).y(), buttons + dy);
    EXPECT_EQ(window.Size(), (ui::WindowSize{window.width(), window.height(), false}));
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

// Restored before the window shows: the size as given, the smallest where it is smaller, and
// maximised when it was.
TEST(MainWindowSize, RestoredNeverBelowTheSmallest) {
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
        const QSize least = window.minimumSizeHint();
        window.RestoreSize({std::max(0, least.width() + c.dw), std::max(0, least.height() + c.dh), false});
        EXPECT_EQ(window.Size(), (ui::WindowSize{least.width() + c.expected.width,
                                                 least.height() + c.expected.height, false}));
    }
    RecordingViewEvents events;
    ui::qt::MainWindowQt window(events);
    const QSize least = window.minimumSizeHint();
    window.RestoreSize({least.width() + 40, least.height() + 20, true});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.Size(), (ui::WindowSize{least.width() + 40, least.height() + 20, true}));
}

// A longer text widens its column, a shorter one narrows none; once the user sizes a column
// the widths are the user's: given back, restored in a new window, and left alone by texts.
TEST_F(MainWindowTest, ColumnsFitTheirTextsUntilTheUserSizesThem) {
    QHeaderView& header = *window.boardList()->header();
    const int host = header.sectionSize(0);
    add(1, "a-host-name-far-longer-than-any-usual-one");
    ASSERT_TRUE(caughtUp());
    ASSERT_TRUE(QTest::qWaitFor([&] { return header.sectionSize(0) > host; }, 5000));
    EXPECT_TRUE(RowFits(*window.boardList(), 0));
    const int widened = header.sectionSize(0);
    window.RemoveBoards({{1}});
    add(2, "short");
    ASSERT_TRUE(caughtUp());
    QTest::qWait(50);
    EXPECT_EQ(header.sectionSize(0), widened);
    EXPECT_EQ(window.Columns(), (ui::ListColumns{{}, BoardColumn::HostName, false}));

    header.resizeSection(2, 77);  // as a drag on the header does
    header.setSortIndicator(3, Qt::DescendingOrder);
    const ui::ListColumns set = window.Columns();
    ASSERT_EQ(set.widths.size(), static_cast<std::size_t>(ui::kBoardColumnCount));
    EXPECT_EQ(set.widths[2], 77);
    EXPECT_EQ(set.sortColumn, BoardColumn::Info);
    EXPECT_TRUE(set.descending);

    RecordingViewEvents otherEvents;
    ui::qt::MainWindowQt other(otherEvents);
    other.RestoreColumns(set);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    EXPECT_EQ(other.boardList()->header()->sectionSize(2), 77);
    EXPECT_EQ(other.boardList()->header()->sortIndicatorSection(), 3);
    ui::BoardRow longMac = UsualRow(3);
    longMac.mac = "a MAC text far longer than the column the user chose";
    other.ShowBoards({longMac});
    QTest::qWait(50);
    EXPECT_EQ(other.boardList()->header()->sectionSize(2), 77);
    EXPECT_EQ(other.Columns(), set);

    // Widths of another count of columns are dropped; the sort is still taken.
    RecordingViewEvents thirdEvents;
    ui::qt::MainWindowQt third(thirdEvents);
    third.RestoreColumns({{10, 20}, BoardColumn::Mac, false});
    EXPECT_EQ(third.Columns(), (ui::ListColumns{{}, BoardColumn::Mac, false}));
}

// The details with long texts, the buttons, the labels and the address: each shows its text
// whole at the window's size, wrapping where it must.
TEST_F(MainWindowTest, NothingIsCut) {
    window.ShowDetails({0xC0A864C8u, "02:00:00:0C:05:01", "rack-c-05-spare", "Cortex-M7 r1p2",
                        "Rack c slot 05 (spare)", "lab2", "Not this run; last 2027-01-05 14:03:22",
                        "Address also announced by rack-c-05-spare-two (02:00:00:0C:05:02)"});
    QTest::qWait(20);
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width());
        }
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->contentsRect().width());
    }
    ui::qt::AddressField& address = *window.addressField();
    EXPECT_EQ(address.shownAddress(), 0xC0A864C8u);
    EXPECT_GE(address.height(), address.sizeHint().height());
    for (int i = 0; i < ui::qt::AddressField::kFields; ++i) {
        QLineEdit* octet = address.field(i);
        EXPECT_LE(octet->fontMetrics().horizontalAdvance(octet->text()), octet->contentsRect().width()) << i;
    }
}

}  // namespace
