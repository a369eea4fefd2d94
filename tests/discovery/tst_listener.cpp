// The discovery listener on real loopback sockets, each test on a free port of its own.

#include "announcement_builder.h"
#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "list_box_fixture.h"
#include "platform/datagram_sender.h"
#include "support/message_box_catcher.h"
#include "support/udp_port_holder.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr std::uint32_t Loopback(int last) { return 0x7F000000u | static_cast<std::uint32_t>(last); }

std::uint16_t FreePort() { return UdpPortHolder().port(); }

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

// OnReceive as the framework calls it, for a notification with nothing waiting.
class ProbedSocket : public discovery::Listener {
public:
    using discovery::Listener::Listener;
    using discovery::Listener::OnReceive;
};

// Counts the notifications the framework delivers.
class CountingSocket : public discovery::Listener {
public:
    using discovery::Listener::Listener;
    int calls = 0;

protected:
    void OnReceive(int errorCode) override {
        ++calls;
        discovery::Listener::OnReceive(errorCode);
    }
};

std::vector<std::uint8_t> Announcement(const char* ident, int length = 200, const char* addressText = nullptr) {
    AnnouncementFields f;
    f.ident = ident;
    f.deviceInfo = "ARM64";
    f.mac = {0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    if (addressText) f.addressText = addressText;
    f.length = length;
    return BuildAnnouncement(f);
}

class ListenerTest : public testing::Test {
protected:
    ListenerTest() : socket(port) {
        list.Attach(ui.box.get());
        discovery::activeDeviceList = &list;
    }
    ~ListenerTest() override { discovery::activeDeviceList = nullptr; }

    void Send(int fromLast, const std::vector<std::uint8_t>& datagram) {
        platform::DatagramSender sender;
        ASSERT_TRUE(sender.Open(Loopback(fromLast)));
        ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), port));
    }

    bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
        for (int waited = 0; !done(); waited += 5) {
            if (waited > ms) return false;
            QTest::qWait(5);
        }
        return true;
    }
    bool WaitForCount(int n) { return WaitFor([&] { return ui.box->Count() >= n; }); }

    // Sends a board from an address of its own and waits until it is listed: every datagram
    // sent before it has been handled by then.
    void Settle(int fromLast = 250) {
        Send(fromLast, Announcement("sentinel"));
        ASSERT_TRUE(WaitFor([&] { return list.FindDeviceByAddress(Loopback(fromLast)); }));
    }

    const discovery::DeviceRecord* At(int index) const {
        return reinterpret_cast<const discovery::DeviceRecord*>(ui.box->ItemValue(index));
    }

    MessageBoxCatcher catcher;
    ListBoxFixture ui;
    discovery::DeviceList list;
    std::uint16_t port = FreePort();
    ProbedSocket socket;
};

TEST_F(ListenerTest, ListsANewBoardUnderItsSenderOrTextAddress) {
    ASSERT_TRUE(socket.Create());
    Send(5, Announcement("board-five"));
    ASSERT_TRUE(WaitForCount(1));
    EXPECT_EQ(At(0)->ipAddress, Loopback(5));
    EXPECT_STREQ(At(0)->ident, "board-five");
    EXPECT_STREQ(At(0)->deviceInfo, "ARM64");

    // The text form stands for the address in its text; the same sender with another length
    // is then a board of its own.
    Send(6, Announcement("text-form", 216, "192.168.10.7"));
    Send(6, Announcement("sender-form", 200));
    ASSERT_TRUE(WaitForCount(3));
    EXPECT_TRUE(list.FindDeviceByAddress(0xC0A80A07));
    EXPECT_TRUE(list.FindDeviceByAddress(Loopback(6)));
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(ListenerTest, FirstAnnouncementWinsAndEmptyOnesAreIgnored) {
    ASSERT_TRUE(socket.Create());
    Send(7, Announcement("first"));
    Send(7, Announcement("second"));
    Send(8, {});
    Settle();
    ASSERT_EQ(ui.box->Count(), 2);  // "first" and the sentinel
    EXPECT_STREQ(At(0)->ident, "first");
    EXPECT_FALSE(list.FindDeviceByAddress(Loopback(8)));
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(ListenerTest, NothingWaitingIsSilent) {
    ASSERT_TRUE(socket.Create());
    socket.OnReceive(0);
    EXPECT_TRUE(socket.IsOpen());
    QTest::qWait(20);
    EXPECT_TRUE(catcher.messages().empty());
    Settle();
}

// One host on the network must not end discovery: a datagram too large to be an announcement
// is dropped unseen, and the ones around it are listed.
TEST_F(ListenerTest, OversizeDatagramsAreDroppedSilently) {
    ASSERT_TRUE(socket.Create());
    Send(9, Announcement("before"));
    for (int size : {2049, 3000, 65000}) Send(10, std::vector<std::uint8_t>(static_cast<std::size_t>(size), 'x'));
    Send(11, Announcement("after"));
    ASSERT_TRUE(WaitForCount(2));
    Settle();
    EXPECT_EQ(ui.box->Count(), 3);
    EXPECT_FALSE(list.FindDeviceByAddress(Loopback(10)));
    EXPECT_TRUE(socket.IsOpen());
    EXPECT_EQ(socket.Status().state, discovery::DiscoveryState::Listening);
    EXPECT_TRUE(catcher.messages().empty());
}

// A receive failure that persists (the socket's descriptor replaced by a pipe nobody writes to,
// which is always ready and never a socket) opens one box; nothing is read while it is open, and
// discovery stops for good afterwards, as its status says.
TEST(ListenerFailure, OneBoxAtATimeAndNothingReadWhileOpen) {
    MessageBoxCatcher catcher;
    ListBoxFixture ui;
    discovery::DeviceList list(ui.box.get());
    discovery::activeDeviceList = &list;
    const std::uint16_t port = FreePort();
    CountingSocket socket(port);
    int statusCalls = 0;
    socket.SetStatusCallback([&] { ++statusCalls; });
    ASSERT_TRUE(socket.Create());
    const int fd = SocketBoundTo(port);
    ASSERT_GE(fd, 0);

    int callsWhileOpen = -1;
    catcher.setOnOpen([&](const CaughtMessage&) {
        const int before = socket.calls;
        QTest::qWait(100);
        callsWhileOpen = socket.calls - before;
    });
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    ::close(pipeEnds[1]);
    ASSERT_EQ(::dup2(pipeEnds[0], fd), fd);
    ::close(pipeEnds[0]);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !socket.IsOpen(); }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(catcher.texts(), std::vector<QString>{"Error occurred"});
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
    EXPECT_EQ(ui.box->Count(), 0);
    discovery::activeDeviceList = nullptr;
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
    EXPECT_EQ(ui.box->Count(), kBurst + 1);
}

TEST_F(ListenerTest, ExactlyTheBufferSizeIsStillAnAnnouncement) {
    ASSERT_TRUE(socket.Create());
    Send(14, Announcement("largest", 2048));
    ASSERT_TRUE(WaitForCount(1));
    EXPECT_STREQ(At(0)->ident, "largest");
    EXPECT_TRUE(catcher.messages().empty());
}

// A port held by another program is no reason to give up: the listener says who holds it,
// shows nothing, tries again, and lists boards as soon as the port is free.
TEST(ListenerCreation, APortHeldByAnotherProgramIsTriedAgainUntilFree) {
    MessageBoxCatcher catcher;
    ListBoxFixture ui;
    discovery::DeviceList list(ui.box.get());
    discovery::activeDeviceList = &list;
    UdpPortHolder holder;
    discovery::Listener socket(holder.port());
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
    EXPECT_EQ(ui.box->Count(), 0);
    EXPECT_EQ(seen, std::vector<discovery::DiscoveryState>{discovery::DiscoveryState::PortBusy});  // told once

    holder.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.IsOpen(); }, 10 * discovery::Listener::kRetryMs));
    EXPECT_EQ(socket.Status().state, discovery::DiscoveryState::Listening);
    ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), socket.Status().port));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.box->Count() == 1; }, 5000));
    EXPECT_EQ(seen, (std::vector<discovery::DiscoveryState>{discovery::DiscoveryState::PortBusy, discovery::DiscoveryState::Listening,
                                                 discovery::DiscoveryState::Listening}));
    EXPECT_TRUE(catcher.messages().empty());
    discovery::activeDeviceList = nullptr;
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
    EXPECT_EQ(ui.box->Count(), 1);  // the sentinel alone
}

}  // namespace
