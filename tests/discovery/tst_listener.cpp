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
    EXPECT_TRUE(failures.empty());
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
    EXPECT_TRUE(failures.empty());
}

// Later announcements of a listed address reach the list with the clock's time and are told
// to whoever shows the boards; the first record stays whatever they say.
TEST_F(ListenerTest, ListedAddressesAreHeardAgainOrClaimed) {
    ASSERT_TRUE(socket.Create());
    Send(7, Announcement("dev7"));
    ASSERT_TRUE(WaitForCount(1));
    const discovery::HeardTime first = now;
    now += std::chrono::seconds(30);
    Send(7, Announcement("dev7", 216, "not an address"));  // the same board, in the text form
    Send(7, Announcement("intruder", 200, nullptr, 0x99));
    Settle();
    ASSERT_EQ(listed.size(), 2u);  // dev7 and the sentinel
    const std::uint32_t address = ArrivesFrom(7);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, discovery::HeardKind::Again);
    EXPECT_EQ(heard[1].kind, discovery::HeardKind::Claimed);
    EXPECT_EQ(heard[0].board, heard[1].board);
    const discovery::ListedBoard* board = list.FindListed(heard[0].board);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->record.ipAddress, address);
    EXPECT_STREQ(board->record.ident, "dev7");
    EXPECT_EQ(board->firstHeard, first);
    EXPECT_EQ(board->lastHeard, now);
    ASSERT_TRUE(board->claimedBy);
    EXPECT_EQ(board->claimedBy->hostName, "intruder");
    EXPECT_EQ(board->claimedBy->mac, "02:1A:2B:3C:4D:99");
    EXPECT_EQ(list.ConflictCount(), 1);
}

// A board remembered from an earlier run is told as listed once it announces itself, under the
// handle its row already has, with the record it sent now.
TEST_F(ListenerTest, ARememberedBoardHeardIsListedUnderItsHandle) {
    discovery::DeviceRecord known{};
    known.ipAddress = 0x0A000009;
    std::strcpy(known.ident, "as-remembered");
    const auto remembered = list.Remember(known, now - std::chrono::hours(48), now - std::chrono::hours(24));
    ASSERT_TRUE(remembered);
    std::vector<discovery::BoardId> boards;
    socket.SetBoardListedCallback([&](discovery::BoardId board, const discovery::DeviceRecord& record) {
        boards.push_back(board);
        listed.push_back(record);
    });
    ASSERT_TRUE(socket.Create());
    Send(9, Announcement("as-heard", 216, "10.0.0.9"));
    Settle();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0], *remembered);
    EXPECT_STREQ(listed[0].ident, "as-heard");
    EXPECT_FALSE(list.FindListed(*remembered)->remembered);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ListenerTest, NothingWaitingIsSilent) {
    ASSERT_TRUE(socket.Create());
    socket.OnReceive();
    EXPECT_TRUE(socket.IsOpen());
    HandleEventsFor(20);
    EXPECT_TRUE(failures.empty());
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
    EXPECT_TRUE(failures.empty());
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
    EXPECT_TRUE(failures.empty());
}

}  // namespace
