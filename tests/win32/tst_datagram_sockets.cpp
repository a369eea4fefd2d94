// Datagram sockets on loopback: the receiver the listing tool waits with, and the
// asynchronous socket whose notices come through the thread's message loop.

#include "platform/async_socket.h"
#include "platform/datagram_receiver.h"
#include "platform/datagram_sender.h"
#include "platform/error_codes.h"
#include "platform/timer.h"

#include <gtest/gtest.h>
#include <winsock2.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

// A port nobody holds right now: bound to 0, read back, released.
std::uint16_t FreeUdpPort() {
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    SOCKET probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(kLoopback);
    bind(probe, reinterpret_cast<sockaddr*>(&local), sizeof local);
    int length = sizeof local;
    getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length);
    closesocket(probe);
    return ntohs(local.sin_port);
}

void Send(std::uint16_t port, const std::string& bytes) {
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(kLoopback).ok());
    ASSERT_TRUE(sender.SendTo(bytes.data(), static_cast<int>(bytes.size()), kLoopback, port).ok());
}

// Runs the thread's messages until done() or the time is up.
void PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(5);
    }
}

TEST(DatagramReceiver, ReceivesWaitsAndReportsEmptyAndOversize) {
    const std::uint16_t port = FreeUdpPort();
    platform::DatagramReceiver receiver;
    ASSERT_TRUE(receiver.Open(port).ok());
    char buffer[2048];

    EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer).error(), platform::errors::kWouldBlock);
    EXPECT_EQ(receiver.Wait(50), platform::WaitResult::TimedOut);

    Send(port, std::string(3000, 'x'));  // longer than the buffer
    Send(port, "board");
    ASSERT_EQ(receiver.Wait(2000), platform::WaitResult::Ready);
    EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer).error(),
              platform::errors::kMessageTooLong);
    ASSERT_EQ(receiver.Wait(2000), platform::WaitResult::Ready);
    const auto received = receiver.ReceiveFrom(buffer, sizeof buffer);
    ASSERT_TRUE(received.ok()) << received.error();
    EXPECT_EQ(received->length, 5);
    EXPECT_EQ(received->sender, kLoopback);
    EXPECT_EQ(std::string(buffer, 5), "board");
}

// Boards announce by broadcast: the sender may send to the loopback network's broadcast
// address, which a socket that did not ask for broadcast is refused.
TEST(DatagramSender, ReachesTheReceiverByBroadcast) {
    const std::uint16_t port = FreeUdpPort();
    platform::DatagramReceiver receiver;
    ASSERT_TRUE(receiver.Open(port).ok());
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(0).ok());
    const platform::Status sent = sender.SendTo("board", 5, 0x7FFFFFFF, port);
    ASSERT_TRUE(sent.ok()) << sent.error();
    ASSERT_EQ(receiver.Wait(2000), platform::WaitResult::Ready);
    char buffer[64];
    const auto received = receiver.ReceiveFrom(buffer, sizeof buffer);
    ASSERT_TRUE(received.ok()) << received.error();
    EXPECT_EQ(std::string(buffer, 5), "board");
}

TEST(DatagramReceiver, HeldPortIsAddressInUse) {
    const std::uint16_t port = FreeUdpPort();
    platform::DatagramReceiver first;
    ASSERT_TRUE(first.Open(port).ok());
    platform::DatagramReceiver second;
    EXPECT_EQ(second.Open(port).error(), platform::errors::kAddressInUse);
    platform::AsyncSocket async;
    EXPECT_EQ(async.Create(port).error(), platform::errors::kAddressInUse);
    EXPECT_FALSE(async.IsOpen());
}

class CountingSocket : public platform::AsyncSocket {
public:
    std::vector<std::string> received;
    int calls = 0;

protected:
    void OnReceive(int errorCode) override {
        ++calls;
        EXPECT_EQ(errorCode, 0);
        char buffer[2048];
        const auto datagram = ReceiveFrom(buffer, sizeof buffer);  // one per notice
        if (datagram) received.emplace_back(buffer, static_cast<std::size_t>(datagram->length));
    }
};

TEST(AsyncSocket, OneReceivePerNoticeLosesNoneAndSuspensionHoldsNotices) {
    const std::uint16_t port = FreeUdpPort();
    CountingSocket socket;
    ASSERT_TRUE(socket.Create(port).ok());
    EXPECT_GE(socket.ReceiveBufferBytes().value(), 1 << 20);

    for (const char* board : {"a", "b", "c"}) Send(port, board);
    PumpUntil([&] { return socket.received.size() == 3; });
    EXPECT_EQ(socket.received, (std::vector<std::string>{"a", "b", "c"}));

    socket.SuspendNotifications(true);
    const int callsBefore = socket.calls;
    Send(port, "d");
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(socket.calls, callsBefore);
    socket.SuspendNotifications(false);
    PumpUntil([&] { return socket.received.size() == 4; });
    EXPECT_EQ(socket.received.back(), "d");

    socket.Close();
    Send(port, "e");
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(socket.received.size(), 4u);
}

// The listener closes its socket from inside OnReceive when a receive fails, and may create
// it again later.
class ClosingSocket : public platform::AsyncSocket {
public:
    int calls = 0;

protected:
    void OnReceive(int) override {
        ++calls;
        Close();
    }
};

TEST(AsyncSocket, ClosesFromItsOwnNoticeAndCreatesAgain) {
    const std::uint16_t port = FreeUdpPort();
    ClosingSocket socket;
    ASSERT_TRUE(socket.Create(port).ok());
    Send(port, "a");
    Send(port, "b");
    PumpUntil([&] { return socket.calls == 1; });
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(socket.calls, 1);  // nothing after the close
    EXPECT_FALSE(socket.IsOpen());

    ASSERT_TRUE(socket.Create(port).ok());
    Send(port, "c");
    PumpUntil([&] { return socket.calls == 2; });
    EXPECT_EQ(socket.calls, 2);
}

TEST(Timer, TicksFromTheMessageLoopUntilStopped) {
    int ticks = 0;
    platform::Timer timer([&] { ++ticks; });
    timer.Start(10);
    EXPECT_TRUE(timer.IsActive());
    PumpUntil([&] { return ticks >= 3; });
    EXPECT_GE(ticks, 3);
    timer.Stop();
    const int stoppedAt = ticks;
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(ticks, stoppedAt);
}

}  // namespace
