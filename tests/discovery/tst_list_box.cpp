// The list box control on its own: what the device list and the dialog rely on beyond order.

#include "support/list_box_fixture_qt.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Notification;
using platform::ListBox;

TEST(ListBox, ItemValuesTravelWithTheirEntries) {
    ListBoxFixture ui;
    ListBox& box = *ui.box;
    for (const char* text : {"m", "c", "x", "a"}) {
        const int index = box.AddText(text);
        ASSERT_TRUE(box.SetItemValue(index, static_cast<std::uintptr_t>(text[0])));
    }
    for (int i = 0; i < box.Count(); ++i)
        EXPECT_EQ(box.ItemValue(i), static_cast<std::uintptr_t>("acmx"[i]));
    EXPECT_EQ(box.ItemValue(-1), 0u);
    EXPECT_EQ(box.ItemValue(4), 0u);
    EXPECT_FALSE(box.SetItemValue(4, 1));
    EXPECT_FALSE(box.SetItemValue(-1, 1));
}

TEST(ListBox, WithoutSortEntriesKeepTheirOrderOfArrival) {
    ListBoxFixture ui(platform::ListStyle::Notify | platform::Style::Visible);
    EXPECT_EQ(ui.box->AddText("b"), 0);
    EXPECT_EQ(ui.box->AddText("a"), 1);
}

TEST(ListBox, OnlyTheUserMovesTheSelectionAndOnlyTheUserIsReported) {
    ListBoxFixture ui;
    ListBox& box = *ui.box;
    box.AddText("one");
    box.AddText("two");
    EXPECT_EQ(box.Selection(), ListBox::kNoSelection);

    ui.userClicksRow(1);
    EXPECT_EQ(box.Selection(), 1);
    EXPECT_EQ(ui.notifications, std::vector<Notification>{Notification::SelectionChanged});

    // Neither a Ctrl+click on the selected entry nor a click on empty space takes it away.
    ui.userClicksRow(1, ListBoxFixture::Click::WithControl);
    QTest::mouseClick(ListViewOf(ui)->viewport(), Qt::LeftButton, {}, QPoint(20, 280));
    EXPECT_EQ(box.Selection(), 1);

    QTest::keyClick(ListViewOf(ui), Qt::Key_Up);
    EXPECT_EQ(box.Selection(), 0);
    EXPECT_EQ(ui.notifications.size(), 2u);

    box.AddText("aaa");
    box.Clear();
    EXPECT_EQ(box.Selection(), ListBox::kNoSelection);
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(ui.notifications.size(), 2u);
}

TEST(ListBox, AFloodIsConsistentBeforeAndAfterTheViewCatchesUp) {
    // Inserts reach the view in batches; every list-box operation must meanwhile answer for
    // all entries, and a selection made on a shown row must map to its entry.
    ListBoxFixture ui;
    ListBox& box = *ui.box;
    box.SetItemValue(box.AddText("k-mid"), 1);
    ASSERT_TRUE(ui.viewCaughtUp());
    ui.userClicksRow(0);
    for (int i = 0; i < 300; ++i) {
        const std::string text = (i % 2 ? "a-" : "z-") + std::to_string(1000 + i);
        box.SetItemValue(box.AddText(text), 2);
    }
    EXPECT_EQ(box.Count(), 301);
    EXPECT_EQ(box.Selection(), 150);  // 150 "a-" entries went in before it
    EXPECT_EQ(box.ItemValue(box.Selection()), 1u);

    ASSERT_TRUE(ui.viewCaughtUp());
    for (int row : {0, 149, 150, 151, 300})
        EXPECT_EQ(ui.shownText(row),
                  row < 150 ? "a-" + std::to_string(1001 + 2 * row)
                            : row == 150 ? "k-mid" : "z-" + std::to_string(1000 + 2 * (row - 151)));
    EXPECT_EQ(ListViewOf(ui)->selectionModel()->selectedRows().value(0).row(), 150);
    ui.userClicksRow(300);
    EXPECT_EQ(box.Selection(), 300);
    EXPECT_EQ(ui.notifications.size(), 2u);
}

}  // namespace
