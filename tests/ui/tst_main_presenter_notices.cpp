// Desktop notifications about boards: off until the user turns them on; then a board that
// appears, goes silent, is heard again or conflicts is told, every board or only the ones the
// user chose in the board menu (kept by MAC across runs), a flood as a few summaries, and no
// service means a word in the status line, never a box.

#include "presenter_fixture.h"

#include "ui/board_notices.h"
#include "ui/window_settings.h"

namespace {

std::vector<std::string> Titles(const RecordingMainView& view) {
    std::vector<std::string> titles;
    for (const ui::Notification& notification : view.notifications) titles.push_back(notification.title);
    return titles;
}

class NoticesTest : public BoardsTest {
protected:
    // Past the gap between notifications and past the silence threshold, then the tick.
    void waitPastSilence() {
        now_ += ui::DefaultSilentAfter() + ui::BoardNotices::kGap;
        presenter().Tick();
    }
    void waitPastGap() {
        now_ += ui::BoardNotices::kGap;
        presenter().Tick();
    }
};

TEST_F(NoticesTest, OffByDefault) {
    EXPECT_FALSE(view().notify);
    announce(kRackA1);
    waitPastSilence();
    announce(kRackA1);
    waitPastGap();
    EXPECT_EQ(Titles(view()), std::vector<std::string>{});
}

TEST_F(NoticesTest, ABoardsLifeIsToldOnceTurnedOn) {
    presenter().NotifyChanged(true);
    EXPECT_TRUE(view().notify);
    EXPECT_TRUE(ui::ReadNotify()) << "kept for the next run";

    announce(kRackA1);
    EXPECT_EQ(Titles(view()), std::vector<std::string>{"rack-a-01 (10.0.1.1) appeared"});
    waitPastSilence();
    // Heard again within the gap after the last: told once the gap has passed.
    announce(kRackA1);
    EXPECT_EQ(view().notifications.size(), 2u);
    waitPastGap();
    // The same MAC at another address conflicts: both rows are in conflict, one summary.
    Board moved = kRackA1;
    moved.address = 0x0A000199;
    announce(moved);
    waitPastGap();
    EXPECT_EQ(Titles(view()), (std::vector<std::string>{"rack-a-01 (10.0.1.1) appeared", "rack-a-01 (10.0.1.1) went silent",
                                                        "rack-a-01 (10.0.1.1) is heard again", "rack-a-01 (10.0.1.153) appeared",
                                                        "2 boards conflict with others"}));
    // A conflict told stays told while it lasts.
    announce(moved);
    waitPastGap();
    EXPECT_EQ(view().notifications.size(), 5u);
}

// Which boards are told, by the setting and the boards chosen in the board menu.
TEST_F(NoticesTest, OnlyTheChosenBoardsAreToldOnceOneIsChosen) {
    const struct {
        const char* name;
        bool notify;
        std::vector<std::string> chosen;  // host names chosen in the board menu
        std::vector<std::string> expected;
    } cases[] = {
        {"none_chosen_every_board", true, {}, {"2 boards went silent"}},
        {"one_chosen_only_it", true, {"rack-a-02"}, {"rack-a-02 (10.0.1.2) went silent"}},
        {"setting_off_none", false, {"rack-a-02"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::WriteNotifyBoards({});
        open();
        announce(kRackA1);
        announce(kRackA2);
        for (const std::string& host : c.chosen) {
            choose(host);
            presenter().BoardNotifyChanged(true);
            EXPECT_EQ(view().boardNotify, std::optional<bool>(true));
        }
        presenter().NotifyChanged(c.notify);
        waitPastSilence();
        EXPECT_EQ(Titles(view()), c.expected);
        presenter().NotifyChanged(false);
        presenter().ExitAsked();
    }
}

TEST_F(NoticesTest, TheBoardsChosenAreKeptByMacAcrossRuns) {
    EXPECT_EQ(view().boardNotify, std::nullopt) << "no board chosen";
    announce(kRackA1);
    choose("rack-a-01");
    EXPECT_EQ(view().boardNotify, std::optional<bool>(false));
    presenter().BoardNotifyChanged(true);
    presenter().ExitAsked();

    open();
    Board renamed = kRackA1;  // the same MAC under another name and address
    renamed.ident = "rack-a-01-spare";
    renamed.address = 0x0A000111;
    announce(renamed);
    choose("rack-a-01-spare");
    EXPECT_EQ(view().boardNotify, std::optional<bool>(true));
    presenter().BoardNotifyChanged(false);
    EXPECT_TRUE(ui::ReadNotifyBoards().empty());
    presenter().NothingChosen();
    EXPECT_EQ(view().boardNotify, std::nullopt);
}

TEST_F(NoticesTest, AFloodIsToldAsAFewSummaries) {
    presenter().NotifyChanged(true);
    for (int slot = 1; slot <= 12; ++slot)
        announce({"rack-f-" + std::to_string(10 + slot), 0x0A000600u + static_cast<std::uint32_t>(slot),
                  {0x02, 0, 0, 0, 0xF6, static_cast<std::uint8_t>(slot)}});
    waitPastGap();
    waitPastSilence();
    EXPECT_EQ(Titles(view()), (std::vector<std::string>{"rack-f-11 (10.0.6.1) appeared", "11 boards appeared",
                                                        "12 boards went silent"}));
}

// Boards remembered from an earlier run are neither new nor back when they are heard.
TEST_F(NoticesTest, RememberedBoardsHeardAgainAreNotNews) {
    presenter().RememberBoardsChanged(true);
    announce(kRackA1);
    presenter().ExitAsked();
    open();
    presenter().NotifyChanged(true);
    waitPastSilence();
    announce(kRackA1);
    waitPastGap();
    EXPECT_EQ(Titles(view()), std::vector<std::string>{});
}

TEST_F(NoticesTest, WithoutAServiceTheStatusLineSaysSoAndNothingStops) {
    presenter().NotifyChanged(true);
    view().notificationService = false;
    announce(kRackA1);
    EXPECT_NE(view().status.find("no desktop notification service"), std::string::npos) << view().status;
    EXPECT_TRUE(view().messages.empty());
    waitPastSilence();
    EXPECT_TRUE(view().row("rack-a-01")->greyed);

    view().notificationService = true;
    announce(kRackA1);
    waitPastGap();
    EXPECT_EQ(Titles(view()), std::vector<std::string>{"rack-a-01 (10.0.1.1) is heard again"});
    EXPECT_EQ(view().status.find("no desktop notification service"), std::string::npos) << view().status;
}

}  // namespace
