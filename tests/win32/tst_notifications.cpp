// A notification goes to the notification area when there is one, and returns at once either
// way: under Wine with no shell there is none, and the program must go on, told only by the
// result. Texts longer than a balloon holds are cut, never written past.

#include "platform/notifications.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

TEST(DesktopNotification, TakenOrRefusedWithoutWaiting) {
    const std::string longText(1000, 'x');
    const struct {
        const char* name;
        std::string title, body;
    } cases[] = {
        {"plain", "rack-a-01 went silent", "Tarnlight"},
        {"longer_than_a_balloon", longText, longText},
        {"empty", "", ""},
    };
    const platform::Status first = platform::ShowDesktopNotification("first", "");
    // Which it was, in the XML report: Wine without its shell has no notification area.
    RecordProperty("notification_area", first.ok() ? "yes" : "no");
    if (!first) {
        EXPECT_EQ(first.error(), ENOENT);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Status shown = platform::ShowDesktopNotification(c.title, c.body);
        // The same desktop answers the same way each time.
        EXPECT_EQ(shown.ok(), first.ok());
    }
}

}  // namespace
