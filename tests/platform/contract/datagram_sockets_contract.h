#pragma once
// The datagram sockets' contract (platform/datagram_sender.h, datagram_receiver.h,
// async_socket.h) on real loopback sockets, one typed suite for every backend:
// - ReceivingSocketContract, for each of the two receiving sockets (AsyncSide, WaitingSide):
//   what a receive gives back and the error codes the layers above act on;
// - DatagramSocketsContract, instantiated with a Backend type that counts the process's open
//   descriptors or handles (static int OpenHandles()), so a failed open is seen to leave
//   nothing behind.
// Events are handled through support/event_wait.h, ports found through support/free_udp_port.h.
// See also tests/platform/posix/tst_datagram_sockets_posix.cpp and
// tests/win32/tst_datagram_sockets.cpp.

#include "platform/async_socket.h"
#include "platform/datagram_receiver.h"
#include "platform/datagram_sender.h"
#include "platform/error_codes.h"
#include "support/event_wait.h"
#include "support/free_udp_port.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace datagram_contract {

constexpr std::uint32_t Loopback(int last) { return 0x7F000000u | static_cast<std::uint32_t>(last); }

inline void Send(int fromLast, std::uint16_t port, const std::string& bytes) {
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(Loopback(fromLast)).ok());
    ASSERT_TRUE(sender.SendTo(bytes.data(), static_cast<int>(bytes.size()), Loopback(1), port).ok());
}

// Both receiving sockets behind the calls the contract needs.
struct AsyncSide {
    platform::AsyncSocket socket;
    platform::Status Open(std::uint16_t port) { return socket.Create(port); }
    platform::Result<platform::ReceivedDatagram> Receive(void* buffer, int size) {
        return socket.ReceiveFrom(buffer, size);
    }
    void Close() { socket.Close(); }
};
struct WaitingSide {
    platform::DatagramReceiver socket;
    platform::Status Open(std::uint16_t port) { return socket.Open(port); }
    platform::Result<platform::ReceivedDatagram> Receive(void* buffer, int size) {
        return socket.ReceiveFrom(buffer, size);
    }
    void Close() { socket.Close(); }
};

// Counts its notices and takes one datagram per notice, as the listener does.
class CountingSocket : public platform::AsyncSocket {
public:
    std::vector<std::string> received;
    int calls = 0;

protected:
    void OnReceive() override {
        ++calls;
        char buffer[2048];
        const auto datagram = ReceiveFrom(buffer, sizeof buffer);
        if (datagram) received.emplace_back(buffer, static_cast<std::size_t>(datagram->length));
    }
};

// The listener closes its socket from inside OnReceive when a receive fails, and may create
// it again later.
class ClosingSocket : public platform::AsyncSocket {
public:
    int calls = 0;

protected:
    void OnReceive() override {
        ++calls;
        Close();
    }
};

}  // namespace datagram_contract

template <class Side>
class ReceivingSocketContract : public testing::Test {
protected:
    // The next datagram; loopback delivery is quick, but not inside the send call.
    platform::Result<platform::ReceivedDatagram> Next(void* buffer, int size) {
        platform::Result<platform::ReceivedDatagram> got = side.Receive(buffer, size);
        for (int tries = 0; got.error() == platform::errors::kWouldBlock && tries < 400; ++tries) {
            HandleEventsFor(5);
            got = side.Receive(buffer, size);
        }
        return got;
    }

    Side side;
};

TYPED_TEST_SUITE_P(ReceivingSocketContract);

TYPED_TEST_P(ReceivingSocketContract, ReceivesLengthSenderAndBytesOrTellsWhyNot) {
    using datagram_contract::Loopback;
    using datagram_contract::Send;
    namespace errors = platform::errors;
    const std::uint16_t port = FreeUdpPort();
    ASSERT_TRUE(this->side.Open(port).ok());
    char buffer[64];
    EXPECT_EQ(this->side.Receive(buffer, sizeof buffer).error(), errors::kWouldBlock);

    // From 127.0.0.1: Wine gives that sender for any loopback address (see the Linux
    // backend's test for senders of their own).
    Send(1, port, "");
    Send(1, port, std::string(sizeof buffer + 1, 'x'));  // one byte too many
    Send(1, port, std::string(sizeof buffer - 5, 'y') + "board");
    const struct {
        const char* name;
        int error;
        int length;
        std::uint32_t sender;
    } expected[] = {
        {"empty", 0, 0, Loopback(1)},
        {"oversize", errors::kMessageTooLong, 0, 0},
        {"exactly_the_buffer_after_oversize", 0, sizeof buffer, Loopback(1)},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const platform::Result<platform::ReceivedDatagram> got = this->Next(buffer, sizeof buffer);
        ASSERT_EQ(got.error(), e.error);
        if (!got) continue;
        EXPECT_EQ(got->length, e.length);
        EXPECT_EQ(got->sender, e.sender);  // first dotted field in the most significant byte
    }
    EXPECT_EQ(std::string(buffer + sizeof buffer - 5, 5), "board");
    EXPECT_EQ(this->side.Receive(buffer, sizeof buffer).error(), errors::kWouldBlock);

    this->side.Close();
    const platform::Result<platform::ReceivedDatagram> closed = this->side.Receive(buffer, sizeof buffer);
    EXPECT_FALSE(closed.ok());
    EXPECT_NE(closed.error(), errors::kWouldBlock);  // a listener must not wait on for ever
}

TYPED_TEST_P(ReceivingSocketContract, AHeldPortIsAddressInUse) {
    const std::uint16_t port = FreeUdpPort();
    platform::DatagramReceiver holder;
    ASSERT_TRUE(holder.Open(port).ok());
    EXPECT_EQ(this->side.Open(port).error(), platform::errors::kAddressInUse);
}

REGISTER_TYPED_TEST_SUITE_P(ReceivingSocketContract, ReceivesLengthSenderAndBytesOrTellsWhyNot,
                            AHeldPortIsAddressInUse);

using ReceivingSides = testing::Types<datagram_contract::AsyncSide, datagram_contract::WaitingSide>;

template <class Backend>
class DatagramSocketsContract : public testing::Test {};

TYPED_TEST_SUITE_P(DatagramSocketsContract);

TYPED_TEST_P(DatagramSocketsContract, FailedOpensAreValuesAndLeaveNothingOpen) {
    const std::uint16_t port = FreeUdpPort();
    platform::DatagramReceiver holder;
    ASSERT_TRUE(holder.Open(port).ok());
    const int before = TypeParam::OpenHandles();

    platform::DatagramReceiver receiver;
    EXPECT_EQ(receiver.Open(port).error(), platform::errors::kAddressInUse);
    platform::AsyncSocket async;
    EXPECT_EQ(async.Create(port).error(), platform::errors::kAddressInUse);
    EXPECT_FALSE(async.IsOpen());
    platform::DatagramSender sender;
    const std::uint8_t byte = 0;
    EXPECT_FALSE(sender.SendTo(&byte, 1, datagram_contract::Loopback(1), port).ok());  // not open
    EXPECT_EQ(TypeParam::OpenHandles(), before);
}

// One receive per notice loses none; no notice while closed or suspended, and the notices
// follow the socket to a new port.
TYPED_TEST_P(DatagramSocketsContract, AsyncSocketNotifiesPerDatagramUnlessClosedOrSuspended) {
    using datagram_contract::Send;
    const std::uint16_t firstPort = FreeUdpPort();
    datagram_contract::CountingSocket socket;
    ASSERT_TRUE(socket.Create(firstPort).ok());
    socket.Close();
    Send(3, firstPort, "closed");
    HandleEventsFor(100);
    EXPECT_EQ(socket.calls, 0);

    const std::uint16_t port = FreeUdpPort();
    ASSERT_TRUE(socket.Create(port).ok());
    EXPECT_TRUE(socket.ReceiveBufferBytes().ok());
    for (const char* board : {"a", "b", "c"}) Send(4, port, board);
    HandleEventsUntil([&] { return socket.received.size() == 3; }, 5000);
    EXPECT_EQ(socket.received, (std::vector<std::string>{"a", "b", "c"}));

    socket.SuspendNotifications(true);
    const int callsBefore = socket.calls;
    Send(4, port, "d");
    HandleEventsFor(200);
    EXPECT_EQ(socket.calls, callsBefore);
    socket.SuspendNotifications(false);
    HandleEventsUntil([&] { return socket.received.size() == 4; }, 5000);
    ASSERT_EQ(socket.received.size(), 4u);
    EXPECT_EQ(socket.received.back(), "d");

    socket.Close();
    Send(4, port, "e");
    HandleEventsFor(100);
    EXPECT_EQ(socket.received.size(), 4u);
}

TYPED_TEST_P(DatagramSocketsContract, AsyncSocketClosesFromItsOwnNoticeAndCreatesAgain) {
    using datagram_contract::Send;
    const std::uint16_t port = FreeUdpPort();
    datagram_contract::ClosingSocket socket;
    ASSERT_TRUE(socket.Create(port).ok());
    Send(2, port, "a");
    Send(2, port, "b");
    HandleEventsUntil([&] { return socket.calls == 1; }, 5000);
    HandleEventsFor(200);
    EXPECT_EQ(socket.calls, 1);  // nothing after the close
    EXPECT_FALSE(socket.IsOpen());

    ASSERT_TRUE(socket.Create(port).ok());
    Send(2, port, "c");
    HandleEventsUntil([&] { return socket.calls == 2; }, 5000);
    EXPECT_EQ(socket.calls, 2);
}

TYPED_TEST_P(DatagramSocketsContract, ReceiverWaitsForADatagramOrTheTime) {
    const std::uint16_t port = FreeUdpPort();
    platform::DatagramReceiver receiver;
    ASSERT_TRUE(receiver.Open(port).ok());
    EXPECT_EQ(receiver.Wait(50), platform::WaitResult::TimedOut);
    datagram_contract::Send(5, port, "board");
    EXPECT_EQ(receiver.Wait(5000), platform::WaitResult::Ready);
}

// Boards announce by broadcast: the sender may send to the loopback network's broadcast
// address, which a socket that did not ask for broadcast is refused.
TYPED_TEST_P(DatagramSocketsContract, SenderReachesTheReceiverByBroadcast) {
    const std::uint16_t port = FreeUdpPort();
    platform::DatagramReceiver receiver;
    ASSERT_TRUE(receiver.Open(port).ok());
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(0).ok());
    const platform::Status sent = sender.SendTo("board", 5, 0x7FFFFFFF, port);
    ASSERT_TRUE(sent.ok()) << sent.error();
    ASSERT_EQ(receiver.Wait(5000), platform::WaitResult::Ready);
    char buffer[64];
    const auto received = receiver.ReceiveFrom(buffer, sizeof buffer);
    ASSERT_TRUE(received.ok()) << received.error();
    EXPECT_EQ(std::string(buffer, 5), "board");
}

TYPED_TEST_P(DatagramSocketsContract, ResolvesDottedAddresses) {
    const struct {
        const char* text;
        std::uint32_t address;
    } cases[] = {
        {"127.0.0.9", datagram_contract::Loopback(9)},
        {"10.20.30.40", 0x0A141E28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const platform::Result<std::uint32_t> resolved = platform::ResolveIPv4(c.text);
        ASSERT_TRUE(resolved.ok());
        EXPECT_EQ(*resolved, c.address);
    }
}

REGISTER_TYPED_TEST_SUITE_P(DatagramSocketsContract, FailedOpensAreValuesAndLeaveNothingOpen,
                            AsyncSocketNotifiesPerDatagramUnlessClosedOrSuspended,
                            AsyncSocketClosesFromItsOwnNoticeAndCreatesAgain,
                            ReceiverWaitsForADatagramOrTheTime, SenderReachesTheReceiverByBroadcast,
                            ResolvesDottedAddresses);
