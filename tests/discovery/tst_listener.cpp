// The discovery listener on real loopback sockets, each test on a free port of its own.

#include "listener_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The address a datagram sent from 127.0.0.<last> arrives with: its own, except under Wine,
// which sends every one from 127.0.0.1 (loopback_senders.h).
std::uint32_t ArrivesFrom(int last) { return SendersKeepTheirLoopbackAddress() ? Loopback(last) : Loopback(1); }

TEST_F(ListenerTest, ListsANewBoardUnderItsSenderOrTextAddress) {
    ASSERT_TRUE(socket.Create());
    // The text form stands for the address in its text; the same sender with another length
    // is then a board of its own, under the sender's address.
    Send(6, Announcement("text-form", 216, "192.168.10.7"));
    Send(6, Announcement("sender-form", 200));
    ASSERT_TRUE(WaitForCount(2));
    // Sorted by host name.
    EXPECT_EQ(At(0)->ipAddress, ArrivesFrom(6));
    EXPECT_STREQ(At(0)->ident, "sender-form");
    EXPECT_STREQ(At(0)->deviceInfo, "ARM64");
    EXPECT_EQ(At(1)->ipAddress, 0xC0A80A07u);
    EXPECT_STREQ(At(1)->ident, "text-form");
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(ListenerTest, FirstAnnouncementWinsAndEmptyOnesAreIgnored) {
    ASSERT_TRUE(socket.Create());
    Send(7, Announcement("first"));
    Send(7, Announcement("second"));
    Send(8, {});
    Settle();
    ASSERT_EQ(list.Count(), 2);  // "first" and the sentinel
    EXPECT_STREQ(At(0)->ident, "first");
    EXPECT_FALSE(list.FindDeviceByAddress(Loopback(8)));
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(ListenerTest, NothingWaitingIsSilent) {
    ASSERT_TRUE(socket.Create());
    socket.OnReceive(0);
    EXPECT_TRUE(socket.IsOpen());
    HandleEventsFor(20);
    EXPECT_TRUE(catcher.messages().empty());
    Settle();
}

// One host on the network must not end discovery: a datagram too large to be an announcement
// is dropped unseen, and the ones around it are listed.
TEST_F(ListenerTest, OversizeDatagramsAreDroppedSilently) {
    ASSERT_TRUE(socket.Create());
    Send(9, Announcement("before"));
    for (int size : {2049, 3000, 65000}) Send(10, std::vector<std::uint8_t>(static_cast<std::size_t>(size), 'x'));
    Send(11, Announcement("after", 216, "10.0.0.11"));
    ASSERT_TRUE(WaitForCount(2));
    Settle();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.FindDeviceByAddress(Loopback(10)));
    EXPECT_TRUE(socket.IsOpen());
    EXPECT_EQ(socket.Status().state, discovery::DiscoveryState::Listening);
    EXPECT_TRUE(catcher.messages().empty());
}

// A burst of boards powering up together waits in the socket's buffer while the window is busy
// elsewhere, past the ~166 announcements the kernel's default buffer holds.
TEST_F(ListenerTest, ABurstWhileTheWindowIsBusyIsListedWhole) {
    ASSERT_TRUE(socket.Create());
    constexpr int kBurst = 300;  // fits twice the default buffer, the least any system allows
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(Loopback(1)));
    for (int i = 0; i < kBurst; ++i) {
        const std::string address = "10.1." + std::to_string(i / 256) + "." + std::to_string(i % 256);
        const auto datagram = Announcement(("burst-" + std::to_string(i)).c_str(), 216, address.c_str());
        ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), port));
    }
    // Only now does the event loop run again.
    Settle();
    EXPECT_EQ(list.Count(), kBurst + 1);
}

TEST_F(ListenerTest, ExactlyTheBufferSizeIsStillAnAnnouncement) {
    ASSERT_TRUE(socket.Create());
    Send(14, Announcement("largest", 2048));
    ASSERT_TRUE(WaitForCount(1));
    EXPECT_STREQ(At(0)->ident, "largest");
    EXPECT_TRUE(catcher.messages().empty());
}

}  // namespace
