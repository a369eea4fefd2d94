// The datagram sockets' contract (contract/datagram_sockets_contract.h) against the Linux
// backend (POSIX sockets, notices through Qt's event loop), and what Wine does not show: each
// datagram's own loopback sender, and a refused bind to a foreign address.

#include "platform/contract/datagram_sockets_contract.h"

#include <filesystem>
#include <iterator>
#include <vector>

namespace {

struct PosixSockets {
    static int OpenHandles() {
        const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
        return static_cast<int>(std::distance(std::filesystem::begin(entries), std::filesystem::end(entries)));
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, ReceivingSocketContract, ReceivingSides);
INSTANTIATE_TYPED_TEST_SUITE_P(Posix, DatagramSocketsContract, PosixSockets);

namespace {

template <class Side>
std::vector<std::uint32_t> SendersOfThreeDatagrams() {
    const std::uint16_t port = FreeUdpPort();
    Side side;
    EXPECT_TRUE(side.Open(port).ok());
    for (const int last : {7, 8, 9}) datagram_contract::Send(last, port, "board");
    std::vector<std::uint32_t> senders;
    char buffer[16];
    HandleEventsUntil(
        [&] {
            const auto got = side.Receive(buffer, sizeof buffer);
            if (got) senders.push_back(got->sender);
            return senders.size() == 3;
        },
        5000);
    return senders;
}

TEST(ReceivingSocket, GivesEachDatagramItsOwnSender) {
    using datagram_contract::Loopback;
    const std::vector<std::uint32_t> expected{Loopback(7), Loopback(8), Loopback(9)};
    EXPECT_EQ(SendersOfThreeDatagrams<datagram_contract::AsyncSide>(), expected);
    EXPECT_EQ(SendersOfThreeDatagrams<datagram_contract::WaitingSide>(), expected);
}

TEST(DatagramSender, ABindToAForeignAddressFailsAndLeavesNothingOpen) {
    const int before = PosixSockets::OpenHandles();
    platform::DatagramSender sender;
    // 192.0.2.1 (documentation range) is no address of this machine.
    const platform::Status opened = sender.Open(0xC0000201);
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.error(), 0);
    EXPECT_EQ(PosixSockets::OpenHandles(), before);
}

}  // namespace
