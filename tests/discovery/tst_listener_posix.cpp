// The listener where this system's own sockets, processes and programs show through: a
// receive failure provoked on the descriptor, the port holder named, the board simulator run.

#include "listener_fixture.h"
#include "support/udp_port_holder.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <string>

namespace {

// This process's name as the system shows it (cut to 15 characters).
std::string OwnCommandName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The descriptor of this process's UDP socket bound to the port; -1 when there is none.
int SocketBoundTo(std::uint16_t port) {
    for (int fd = 3; fd < 1024; ++fd) {
        sockaddr_in a{};
        socklen_t length = sizeof a;
        int type = 0;
        socklen_t typeLength = sizeof type;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0 && a.sin_family == AF_INET &&
            ntohs(a.sin_port) == port && ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 &&
            type == SOCK_DGRAM)
            return fd;
    }
    return -1;
}

// Counts the notifications the framework delivers.
class CountingSocket : public discovery::Listener {
public:
    using discovery::Listener::Listener;
    int calls = 0;

protected:
    void OnReceive() override {
        ++calls;
        discovery::Listener::OnReceive();
    }
};

// A receive failure that persists (the socket's descriptor replaced by a pipe nobody writes to,
// which is always ready and never a socket) is told once; nothing is read while it is being
// told (a box open, its loop running), and discovery stops for good afterwards, as its status
// says.
TEST(ListenerFailure, ToldOnceAndNothingReadWhileTold) {
    discovery::DeviceList list;
    const std::uint16_t port = FreeUdpPort();
    CountingSocket socket(list, port);
    int statusCalls = 0;
    socket.SetStatusCallback([&] { ++statusCalls; });
    ASSERT_TRUE(socket.Create());
    const int fd = SocketBoundTo(port);
    ASSERT_GE(fd, 0);

    int callsWhileOpen = -1;
    std::vector<std::string> failures;
    socket.SetFailureCallback([&](const std::string& text) {
        failures.push_back(text);
        EXPECT_EQ(statusCalls, 1) << "told before the status says stopped";
        const int before = socket.calls;
        QTest::qWait(100);  // the events flow, as in a box's loop
        callsWhileOpen = socket.calls - before;
    });
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    ::close(pipeEnds[1]);
    ASSERT_EQ(::dup2(pipeEnds[0], fd), fd);
    ::close(pipeEnds[0]);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !socket.IsOpen(); }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(failures, std::vector<std::string>{"Error occurred"});
    EXPECT_EQ(callsWhileOpen, 0);
    EXPECT_EQ(socket.Status().state, discovery::DiscoveryState::Stopped);
    EXPECT_TRUE(socket.Status().receiveFailed);
    EXPECT_EQ(socket.Status().error, ENOTSOCK);
    EXPECT_EQ(statusCalls, 2);  // listening, then stopped

    // Stopped: later boards are not listed; the list can still be cleared.
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(Loopback(12)));
    const auto datagram = Announcement("after");
    ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), port));
    QTest::qWait(100);
    EXPECT_EQ(list.Count(), 0);
}

// A port held by another program is no reason to give up: the listener says who holds it,
// shows nothing, tries again, and lists boards as soon as the port is free.
TEST(ListenerCreation, APortHeldByAnotherProgramIsTriedAgainUntilFree) {
    discovery::DeviceList list;
    UdpPortHolder holder;
    discovery::Listener socket(list, holder.port());
    std::vector<std::string> failures;
    socket.SetFailureCallback([&](const std::string& text) { failures.push_back(text); });
    std::vector<discovery::DiscoveryState> seen;
    socket.SetStatusCallback([&] { seen.push_back(socket.Status().state); });
    EXPECT_FALSE(socket.Create());
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(socket.Status().state, discovery::DiscoveryState::PortBusy);
    EXPECT_EQ(socket.Status().portHolder, OwnCommandName());
    EXPECT_EQ(socket.Status().portHolderPid, static_cast<int>(::getpid()));

    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(Loopback(3)));
    const auto datagram = Announcement("heard");
    ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), holder.port()));
    QTest::qWait(2 * discovery::Listener::kRetryMs);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(seen, std::vector<discovery::DiscoveryState>{discovery::DiscoveryState::PortBusy});  // told once

    holder.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.IsOpen(); }, 10 * discovery::Listener::kRetryMs));
    EXPECT_EQ(socket.Status().state, discovery::DiscoveryState::Listening);
    ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), socket.Status().port));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.Count() == 1; }, 5000));
    EXPECT_EQ(seen, (std::vector<discovery::DiscoveryState>{discovery::DiscoveryState::PortBusy, discovery::DiscoveryState::Listening,
                                                 discovery::DiscoveryState::Listening}));
    EXPECT_TRUE(failures.empty());
}

// The board simulator, as a user runs it.
class AnnounceToolTest : public ListenerTest {
protected:
    int Run(const QStringList& args, QString* errors = nullptr) {
        QProcess tool;
        tool.start(TARNLIGHT_BINARY_DIR "/tarnlight-announce", args);
        if (!tool.waitForFinished(10000)) return -1;
        if (errors) *errors = QString::fromLocal8Bit(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    QStringList To() const { return {"--host", "127.0.0.1", "--port", QString::number(port)}; }
};

TEST_F(AnnounceToolTest, SendsTheBoardItIsToldOf) {
    ASSERT_TRUE(socket.Create());
    ASSERT_EQ(Run(To() + QStringList{"--from", "127.0.0.20", "--ident", "sim-one", "--info", "x86",
                                     "--name", "Sim", "--mac", "0a:0b:0c:0d:0e:0f"}),
              0);
    ASSERT_EQ(Run(To() + QStringList{"--address-text", "10.9.8.7", "--ident", "by-text"}), 0);
    ASSERT_EQ(Run(To() + QStringList{"--from", "127.0.1.1", "--vary-source", "--count", "3", "--ident", "many"}), 0);
    ASSERT_TRUE(WaitForCount(5));
    EXPECT_STREQ(At(0)->ident, "by-text");
    EXPECT_EQ(At(0)->ipAddress, 0x0A090807u);
    EXPECT_STREQ(At(4)->ident, "sim-one");
    EXPECT_EQ(At(4)->ipAddress, Loopback(20));
    EXPECT_STREQ(At(4)->deviceName, "Sim");
    EXPECT_STREQ(At(4)->deviceInfo, "x86");
    EXPECT_EQ(discovery::FormatMacText(*At(4)), "0A:0B:0C:0D:0E:0F");
    for (int last = 1; last <= 3; ++last) EXPECT_TRUE(list.FindDeviceByAddress(Loopback(0x100 + last)));
}

TEST_F(AnnounceToolTest, BadArgumentsExitWithTwoAndSendNothing) {
    ASSERT_TRUE(socket.Create());
    const QString tooLong(64, 'n');
    const QStringList cases[] = {
        {"--mac", "02:1A:2B:3C:4D"},          // five octets
        {"--mac", "02:1A:2B:3C:4D:GG"},       // not hex
        {"--ident", tooLong},
        {"--name", tooLong},
        {"--info", tooLong},
        {"--port", "0"},
        {"--port", "65536"},
        {"--count", "many"},
        {"--frobnicate"},
        {"--ident"},                          // value missing
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QString errors;
        EXPECT_EQ(Run(To() + args, &errors), 2);
        // One line of complaint, then the usage.
        EXPECT_EQ(errors.indexOf('\n'), errors.indexOf("\n\nUsage: tarnlight-announce")) << errors.toStdString();
    }
    Settle();
    EXPECT_EQ(list.Count(), 1);  // the sentinel alone
}

}  // namespace
