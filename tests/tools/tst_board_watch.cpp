// What tarnlight-listen --watch reports, against a clock the test sets: a board first heard,
// gone silent once it has not been heard for longer than the threshold, and back when heard
// after that; nothing for a board heard while it is not silent.

#include "board_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

discovery::DeviceRecord Record(std::uint32_t address, const char* ident) {
    discovery::DeviceRecord r;
    std::memset(&r, 0, sizeof r);
    r.ipAddress = address;
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    return r;
}

discovery::HeardTime At(int seconds) { return discovery::HeardTime{} + 1000000s + std::chrono::seconds(seconds); }

// "event ident first last time" of each report, times in seconds from At(0).
std::string Said(const WatchReport& r) {
    const auto s = [](discovery::HeardTime t) { return std::to_string((t - At(0)) / 1s); };
    const char* event = r.event == WatchEvent::Heard ? "heard" : r.event == WatchEvent::Back ? "back" : "silent";
    return std::string(event) + " " + r.record.ident + " " + s(r.firstHeard) + " " + s(r.lastHeard) + " " + s(r.time);
}

std::vector<std::string> Said(const std::vector<WatchReport>& reports) {
    std::vector<std::string> said;
    for (const WatchReport& r : reports) said.push_back(Said(r));
    return said;
}

TEST(BoardWatch, ReportsFirstHeardSilentAndBack) {
    BoardWatch watch(10s);
    ASSERT_TRUE(watch.Hear(Record(1, "a"), At(0)));
    EXPECT_EQ(Said(*watch.Hear(Record(2, "b"), At(3))), "heard b 3 3 3");
    EXPECT_FALSE(watch.Hear(Record(1, "renamed"), At(5)));  // heard again, not silent: nothing
    EXPECT_EQ(watch.NextSilence(), At(13));  // b is the one heard longest ago now
    EXPECT_TRUE(watch.GoneSilent(At(13)).empty());  // exactly the threshold: not yet
    EXPECT_EQ(Said(watch.GoneSilent(At(16))), (std::vector<std::string>{"silent b 3 3 16", "silent a 0 5 16"}));
    EXPECT_TRUE(watch.GoneSilent(At(17)).empty());  // reported once
    EXPECT_FALSE(watch.NextSilence());

    // The first record stays, as in the window.
    EXPECT_EQ(Said(*watch.Hear(Record(1, "renamed"), At(20))), "back a 0 20 20");
    EXPECT_FALSE(watch.Hear(Record(1, "a"), At(25)));
    EXPECT_EQ(watch.NextSilence(), At(35));
    EXPECT_EQ(Said(watch.GoneSilent(At(36))), std::vector<std::string>{"silent a 0 25 36"});
}

TEST(BoardWatch, WatchesNoMoreThanItsBound) {
    BoardWatch watch(10s);
    for (std::uint32_t a = 1; a <= BoardWatch::kMaxBoards; ++a) ASSERT_TRUE(watch.Hear(Record(a, "x"), At(0)));
    EXPECT_FALSE(watch.Hear(Record(0xFFFFFFFF, "late"), At(1)));
    EXPECT_EQ(watch.GoneSilent(At(11)).size(), BoardWatch::kMaxBoards);
    EXPECT_TRUE(watch.Hear(Record(7, "x"), At(12)));  // back
}

}  // namespace
