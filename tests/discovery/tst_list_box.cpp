// The list box control on its own: what the device list and the dialog rely on beyond order.

#include "list_box_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::LBN_SELCHANGE;
using platform::ListBox;

TEST(ListBox, ItemValuesTravelWithTheirEntries) {
    ListBoxFixture ui;
    ListBox& box = *ui.box;
    for (const char* text : {"m", "c", "x", "a"}) {
        const int index = box.AddString(text);
        ASSERT_TRUE(box.SetItemData(index, static_cast<std::uintptr_t>(text[0])));
    }
    for (int i = 0; i < box.GetCount(); ++i)
        EXPECT_EQ(box.GetItemData(i), static_cast<std::uintptr_t>("acmx"[i]));
    EXPECT_EQ(box.GetItemData(-1), 0u);
    EXPECT_EQ(box.GetItemData(4), 0u);
    EXPECT_FALSE(box.SetItemData(4, 1));
    EXPECT_FALSE(box.SetItemData(-1, 1));
}

TEST(ListBox, WithoutSortEntriesKeepTheirOrderOfArrival) {
    ListBoxFixture ui(platform::LBS_NOTIFY | platform::WS_VISIBLE);
    EXPECT_EQ(ui.box->AddString("b"), 0);
    EXPECT_EQ(ui.box->AddString("a"), 1);
}

TEST(ListBox, OnlyTheUserMovesTheSelectionAndOnlyTheUserIsReported) {
    ListBoxFixture ui;
    ListBox& box = *ui.box;
    box.AddString("one");
    box.AddString("two");
    EXPECT_EQ(box.GetCurSel(), ListBox::LB_ERR);

    ui.userClicksRow(1);
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(ui.notifications, std::vector<int>{LBN_SELCHANGE});

    // Neither a Ctrl+click on the selected entry nor a click on empty space takes it away.
    ui.userClicksRow(1, Qt::ControlModifier);
    QTest::mouseClick(ui.view()->viewport(), Qt::LeftButton, {}, QPoint(20, 280));
    EXPECT_EQ(box.GetCurSel(), 1);

    QTest::keyClick(ui.view(), Qt::Key_Up);
    EXPECT_EQ(box.GetCurSel(), 0);
    EXPECT_EQ(ui.notifications.size(), 2u);

    box.AddString("aaa");
    box.ResetContent();
    EXPECT_EQ(box.GetCurSel(), ListBox::LB_ERR);
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(ui.notifications.size(), 2u);
}

TEST(ListBox, AFloodIsConsistentBeforeAndAfterTheViewCatchesUp) {
    // Inserts reach the view in batches; every list-box operation must meanwhile answer for
    // all entries, and a selection made on a shown row must map to its entry.
    ListBoxFixture ui;
    ListBox& box = *ui.box;
    box.SetItemData(box.AddString("k-mid"), 1);
    ASSERT_TRUE(ui.viewCaughtUp());
    ui.userClicksRow(0);
    for (int i = 0; i < 300; ++i) {
        const std::string text = (i % 2 ? "a-" : "z-") + std::to_string(1000 + i);
        box.SetItemData(box.AddString(text), 2);
    }
    EXPECT_EQ(box.GetCount(), 301);
    EXPECT_EQ(box.GetCurSel(), 150);  // 150 "a-" entries went in before it
    EXPECT_EQ(box.GetItemData(box.GetCurSel()), 1u);

    ASSERT_TRUE(ui.viewCaughtUp());
    for (int row : {0, 149, 150, 151, 300})
        EXPECT_EQ(ui.shownText(row).toStdString(),
                  row < 150 ? "a-" + std::to_string(1001 + 2 * row)
                            : row == 150 ? "k-mid" : "z-" + std::to_string(1000 + 2 * (row - 151)));
    EXPECT_EQ(ui.view()->selectionModel()->selectedRows().value(0).row(), 150);
    ui.userClicksRow(300);
    EXPECT_EQ(box.GetCurSel(), 300);
    EXPECT_EQ(ui.notifications.size(), 2u);
}

}  // namespace
