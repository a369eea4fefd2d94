// What is gathered goes out as one notification per kind, one board by name and several
// counted, at most once every gap; what comes meanwhile waits for the next.

#include "ui/board_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::BoardNotices;
using ui::NoticeKind;
using ui::Notification;

const discovery::HeardTime kStart = discovery::HeardTime{} + std::chrono::hours(24 * 20000);

TEST(BoardNotices, TextsNameOneBoardAndCountSeveral) {
    const struct {
        const char* name;
        NoticeKind kind;
        std::vector<std::string> boards;
        Notification expected;
    } cases[] = {
        {"one_silent", NoticeKind::Silent, {"rack-a-01"}, {"rack-a-01 went silent", "Tarnlight"}},
        {"one_back", NoticeKind::Back, {"rack-a-01"}, {"rack-a-01 is heard again", "Tarnlight"}},
        {"one_appeared", NoticeKind::Appeared, {"rack-a-01"}, {"rack-a-01 appeared", "Tarnlight"}},
        {"one_conflict", NoticeKind::Conflict, {"rack-a-01"}, {"rack-a-01 conflicts with another board", "Tarnlight"}},
        {"two_named", NoticeKind::Silent, {"a", "b"}, {"2 boards went silent", "a, b"}},
        {"three_named", NoticeKind::Back, {"a", "b", "c"}, {"3 boards are heard again", "a, b, c"}},
        // Past three, the rest are counted.
        {"twelve_counted", NoticeKind::Silent, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
         {"12 boards went silent", "a, b, c and 9 more"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::NotificationOf(c.kind, c.boards), c.expected);
    }
}

TEST(BoardNotices, AFloodGoesOutAsOneNotificationPerKindPerGap) {
    BoardNotices notices;
    EXPECT_TRUE(notices.Take(kStart).empty()) << "nothing gathered";
    notices.Add(NoticeKind::Appeared, "a");
    EXPECT_EQ(notices.Take(kStart), (std::vector<Notification>{{"a appeared", "Tarnlight"}})) << "the first at once";

    for (int i = 0; i < 300; ++i) notices.Add(NoticeKind::Appeared, "board-" + std::to_string(i));
    notices.Add(NoticeKind::Silent, "b");
    notices.Add(NoticeKind::Silent, "b");  // twice counts once
    EXPECT_TRUE(notices.Take(kStart + BoardNotices::kGap - std::chrono::seconds(1)).empty()) << "within the gap";
    EXPECT_EQ(notices.DueAt(), kStart + BoardNotices::kGap);
    EXPECT_EQ(notices.Take(notices.DueAt()),
              (std::vector<Notification>{{"b went silent", "Tarnlight"},
                                         {"300 boards appeared", "board-0, board-1, board-2 and 297 more"}}));
    EXPECT_FALSE(notices.Pending());
}

}  // namespace
