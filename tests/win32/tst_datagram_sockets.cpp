// Datagram sockets on loopback against the Win32 backend: the contract
// (contract/datagram_sockets_contract.h), notices through the thread's message loop, and what
// only Windows promises (the receive buffer's size). The timer shares the message loop.

#include "platform/async_socket.h"
#include "platform/timer.h"

#include "platform/contract/datagram_sockets_contract.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

struct Win32Sockets {
    static int OpenHandles() {
        DWORD count = 0;
        GetProcessHandleCount(GetCurrentProcess(), &count);
        return static_cast<int>(count);
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ReceivingSocketContract, ReceivingSides);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, DatagramSocketsContract, Win32Sockets);

namespace {

TEST(AsyncSocket, AsksForAReceiveBufferOfAtLeastAMegabyte) {
    platform::AsyncSocket socket;
    ASSERT_TRUE(socket.Create(FreeUdpPort()).ok());
    EXPECT_GE(socket.ReceiveBufferBytes().value(), 1 << 20);
}

TEST(Timer, TicksFromTheMessageLoopUntilStopped) {
    int ticks = 0;
    platform::Timer timer([&] { ++ticks; });
    timer.Start(10);
    EXPECT_TRUE(timer.IsActive());
    HandleEventsUntil([&] { return ticks >= 3; }, 3000);
    EXPECT_GE(ticks, 3);
    timer.Stop();
    const int stoppedAt = ticks;
    HandleEventsFor(100);
    EXPECT_EQ(ticks, stoppedAt);
}

}  // namespace
