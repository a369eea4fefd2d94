// The receiving sockets of the layer (the dialog's asynchronous one and the listing tool's
// waiting one) against one contract, on real loopback sockets: what a receive gives back, the
// error codes the layers above act on, and no descriptor left behind by a failed open.

#include "platform/async_socket.h"
#include "platform/datagram_receiver.h"
#include "platform/datagram_sender.h"
#include "platform/error_codes.h"
#include "support/udp_port_holder.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace platform;

namespace {

constexpr std::uint32_t Loopback(int last) { return 0x7F000000u | static_cast<std::uint32_t>(last); }

int OpenDescriptors() {
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(std::filesystem::begin(entries), std::filesystem::end(entries)));
}

void Send(int fromLast, std::uint16_t port, std::size_t size) {
    DatagramSender sender;
    ASSERT_TRUE(sender.Open(Loopback(fromLast)).ok());
    const std::vector<std::uint8_t> bytes(size, 'x');
    ASSERT_TRUE(sender.SendTo(bytes.data(), static_cast<int>(bytes.size()), Loopback(1), port).ok());
}

// Both sockets behind the calls the contract needs.
struct AsyncSide {
    AsyncSocket socket;
    Status Open(std::uint16_t port) { return socket.Create(port); }
    Result<ReceivedDatagram> Receive(void* buffer, int size) { return socket.ReceiveFrom(buffer, size); }
    void Close() { socket.Close(); }
};
struct WaitingSide {
    DatagramReceiver socket;
    Status Open(std::uint16_t port) { return socket.Open(port); }
    Result<ReceivedDatagram> Receive(void* buffer, int size) { return socket.ReceiveFrom(buffer, size); }
    void Close() { socket.Close(); }
};

template <class Side>
class ReceivingSocket : public testing::Test {
protected:
    // The next datagram; loopback delivery is quick, but not inside the send call.
    Result<ReceivedDatagram> Next(void* buffer, int size) {
        for (int tries = 0;; ++tries) {
            Result<ReceivedDatagram> got = side.Receive(buffer, size);
            if (got.error() != errors::kWouldBlock || tries == 200) return got;
            QTest::qWait(5);
        }
    }

    Side side;
};

using Sides = testing::Types<AsyncSide, WaitingSide>;
TYPED_TEST_SUITE(ReceivingSocket, Sides);

TYPED_TEST(ReceivingSocket, ReceivesLengthAndSenderOrTellsWhyNot) {
    UdpPortHolder free;
    const std::uint16_t port = free.port();
    free.release();
    ASSERT_TRUE(this->side.Open(port).ok());
    std::uint8_t buffer[64];
    EXPECT_EQ(this->side.Receive(buffer, sizeof buffer).error(), errors::kWouldBlock);

    Send(7, port, 0);
    Send(8, port, sizeof buffer + 1);  // one byte too many
    Send(9, port, sizeof buffer);
    const struct {
        const char* name;
        int error;
        int length;
        std::uint32_t sender;
    } expected[] = {
        {"empty", 0, 0, Loopback(7)},
        {"oversize", errors::kMessageTooLong, 0, 0},
        {"exactly_the_buffer_after_oversize", 0, sizeof buffer, Loopback(9)},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const Result<ReceivedDatagram> got = this->Next(buffer, sizeof buffer);
        ASSERT_EQ(got.error(), e.error);
        if (!got) continue;
        EXPECT_EQ(got->length, e.length);
        EXPECT_EQ(got->sender, e.sender);  // first dotted field in the most significant byte
    }
    EXPECT_EQ(this->side.Receive(buffer, sizeof buffer).error(), errors::kWouldBlock);

    this->side.Close();
    const Result<ReceivedDatagram> closed = this->side.Receive(buffer, sizeof buffer);
    EXPECT_FALSE(closed.ok());
    EXPECT_NE(closed.error(), errors::kWouldBlock);  // a listener must not wait on for ever
}

TYPED_TEST(ReceivingSocket, AHeldPortIsAddressInUseAndLeavesNothingOpen) {
    UdpPortHolder holder;
    const int before = OpenDescriptors();
    EXPECT_EQ(this->side.Open(holder.port()).error(), errors::kAddressInUse);
    EXPECT_EQ(OpenDescriptors(), before);
}

// The notifier follows the socket across a close and a new open on another port.
class CountingSocket : public AsyncSocket {
public:
    int calls = 0;

protected:
    void OnReceive(int) override {
        ++calls;
        std::uint8_t buffer[16];
        while (ReceiveFrom(buffer, sizeof buffer).ok()) {}
    }
};

TEST(AsyncSocket, NotifiesAfterReopeningAndNeverWhileClosedOrSuspended) {
    UdpPortHolder first, second;
    const std::uint16_t firstPort = first.port(), secondPort = second.port();
    first.release();
    second.release();
    CountingSocket socket;
    ASSERT_TRUE(socket.Create(firstPort).ok());
    socket.Close();
    Send(3, firstPort, 10);
    QTest::qWait(50);
    EXPECT_EQ(socket.calls, 0);

    ASSERT_TRUE(socket.Create(secondPort).ok());
    socket.SuspendNotifications(true);
    Send(4, secondPort, 10);
    QTest::qWait(50);
    EXPECT_EQ(socket.calls, 0);
    socket.SuspendNotifications(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket.calls == 1; }, 5000));
    EXPECT_TRUE(socket.ReceiveBufferBytes().ok());
}

TEST(DatagramSender, FailuresAreValuesAndLeaveNothingOpen) {
    DatagramSender sender;
    const std::uint8_t byte = 0;
    EXPECT_FALSE(sender.SendTo(&byte, 1, Loopback(1), 9).ok());  // not open yet
    const int before = OpenDescriptors();
    // 192.0.2.1 (documentation range) is no address of this machine: binding fails, nothing sent.
    const Status opened = sender.Open(0xC0000201);
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.error(), 0);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(DatagramSender, ResolvesDottedAddresses) {
    const struct {
        const char* text;
        std::uint32_t address;
    } cases[] = {
        {"127.0.0.9", Loopback(9)},
        {"10.20.30.40", 0x0A141E28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<std::uint32_t> resolved = ResolveIPv4(c.text);
        ASSERT_TRUE(resolved.ok());
        EXPECT_EQ(*resolved, c.address);
    }
}

}  // namespace
