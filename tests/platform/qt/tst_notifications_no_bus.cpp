// With no session bus at all (a console login, a service), a notification is refused at once
// and the caller goes on.

#include "platform/notifications.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Before the first use of the bus, which a process chooses once: a socket nobody listens on.
class NoSessionBus : public testing::Environment {
public:
    void SetUp() override {
        const QByteArray address = "unix:path=" + QDir::temp().filePath("no-bus").toLocal8Bit();
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.constData(), 1);
    }
};
const auto* const kNoBus = testing::AddGlobalTestEnvironment(new NoSessionBus);

TEST(DesktopNotification, WithoutASessionBusItIsRefused) {
    for (int i = 0; i < 2; ++i) {
        const platform::Status shown = platform::ShowDesktopNotification("rack-a-01 appeared", "Tarnlight");
        ASSERT_FALSE(shown);
        EXPECT_EQ(shown.error(), ENOTCONN);
    }
}

}  // namespace
