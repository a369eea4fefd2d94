// The discovery listener on real loopback sockets, each test on a free port of its own.

#include "announcement_builder.h"
#include "discovery/device_list.h"
#include "discovery/my_async_socket.h"
#include "list_box_fixture.h"
#include "platform/datagram_sender.h"
#include "support/message_box_catcher.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace {

// Drives a listening socket with real UDP datagrams and reads the outcome from a list box and from
// caught message boxes. The fixture picks a free port, hands it to the socket, and points the
// global activeDeviceList at its own list for the length of a test. Send puts datagrams on the
// wire, but they are listed only while the event loop runs, so tests follow it with WaitFor,
// WaitForCount or Settle before they look. Boards are told apart by loopback sender address, which
// Loopback builds in host order: Loopback(0x103) is 0x7F000103, 127.0.1.3.
constexpr std::uint32_t Loopback(int last) { return 0x7F000000u | static_cast<std::uint32_t>(last); }

// A socket bound to the port on every address: the port held by "another program".
class PortHolder {
public:
    // The address stays zero, which is INADDR_ANY, so the bind covers every interface. With port 0
    // the kernel picks an unused port, and getsockname is what reveals which one.
    explicit PortHolder(std::uint16_t port = 0) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~PortHolder() { ::close(fd_); }
    std::uint16_t port() const { return port_; }

private:
    int fd_;
    std::uint16_t port_;
};

// The temporary holder is destroyed at the end of the return statement, after its port number has
// been copied, so the port is free again for the socket under test to bind.
std::uint16_t FreePort() { return PortHolder().port(); }

// OnReceive as the framework calls it, for a notification with nothing waiting.
class ProbedSocket : public CMyAsyncSocket {
public:
    using CMyAsyncSocket::CMyAsyncSocket;
    using CMyAsyncSocket::OnReceive;
};

// Two forms are used here: 200 bytes without an address text, and 216 bytes with one. A null
// addressText leaves the builder's own default in place.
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
    // Members are initialized in declaration order, so port already holds its number when socket
    // takes it. Keep port declared above socket.
    ListenerTest() : socket(port) {
        list.Attach(ui.box.get());
        activeDeviceList = &list;
    }
    // Runs before the members are destroyed, so the global never points at a list that is gone.
    ~ListenerTest() override { activeDeviceList = nullptr; }

    // An ASSERT here returns from Send alone; the test is marked failed but goes on with its next
    // line.
    void Send(int fromLast, const std::vector<std::uint8_t>& datagram) {
        platform::DatagramSender sender;
        ASSERT_TRUE(sender.Open(Loopback(fromLast)));
        ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), port));
    }

    // Polls with qWait rather than sleeping, because qWait runs the event loop that delivers the
    // socket's notifications. The condition is tested before the first wait, so one that already
    // holds costs nothing. Only the requested 5 ms steps are counted, so the real limit can be
    // somewhat longer than ms.
    bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
        for (int waited = 0; !done(); waited += 5) {
            if (waited > ms) return false;
            QTest::qWait(5);
        }
        return true;
    }
    // Passes on n or more rows; a test that must rule out extra ones compares the count exactly
    // afterwards.
    bool WaitForCount(int n) { return WaitFor([&] { return ui.box->GetCount() >= n; }); }

    // Sends a board from an address of its own and waits until it is listed: every datagram
    // sent before it has been handled by then.
    void Settle(int fromLast = 250) {
        Send(fromLast, Announcement("sentinel"));
        ASSERT_TRUE(WaitFor([&] { return list.FindDeviceByAddress(Loopback(fromLast)); }));
    }

    // Each row's item data is the pointer to its record, so index is a row as displayed, not the
    // order of arrival.
    const DeviceRecord* At(int index) const {
        return reinterpret_cast<const DeviceRecord*>(ui.box->GetItemData(index));
    }

    MessageBoxCatcher catcher;
    ListBoxFixture ui;
    DeviceList list;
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
    ASSERT_EQ(ui.box->GetCount(), 2);  // "first" and the sentinel
    EXPECT_STREQ(At(0)->ident, "first");
    EXPECT_FALSE(list.FindDeviceByAddress(Loopback(8)));
    EXPECT_TRUE(catcher.messages().empty());
}

TEST_F(ListenerTest, NothingWaitingIsSilent) {
    ASSERT_TRUE(socket.Create());
    socket.OnReceive(0);
    EXPECT_TRUE(socket.IsOpen());
    // Gives the event loop a turn, so that a box opened late would be caught too; Settle then
    // shows that the socket still receives.
    QTest::qWait(20);
    EXPECT_TRUE(catcher.messages().empty());
    Settle();
}

// 2049 bytes is one more than the largest datagram accepted, 2048, which a later test covers.
TEST_F(ListenerTest, OversizeDatagramReportsOnceAndClosesForGood) {
    ASSERT_TRUE(socket.Create());
    Send(9, Announcement("before"));
    ASSERT_TRUE(WaitForCount(1));

    // While "Error occurred" is open, the listener still takes in what waits.
    int listedWhileOpen = -1;
    // Runs while the box is open, and its wait turns the event loop inside the handler. The count
    // is kept for the check further down; -1 would mean that no box opened.
    catcher.setOnOpen([&](const CaughtMessage&) {
        WaitForCount(2);
        listedWhileOpen = ui.box->GetCount();
    });
    Send(10, std::vector<std::uint8_t>(2049, 'x'));
    // Sent before the test waits again, so it is already on its way when the oversize datagram
    // opens the box.
    Send(11, Announcement("during"));
    ASSERT_TRUE(WaitFor([&] { return !socket.IsOpen(); }));
    ASSERT_EQ(catcher.texts(), std::vector<QString>{"Error occurred"});
    EXPECT_EQ(catcher.messages()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(listedWhileOpen, 2);

    // Closed: later boards are not listed; the list can still be cleared and stays empty.
    Send(12, Announcement("after"));
    // Settle cannot be used on a closed socket, since its sentinel would never be listed. A fixed
    // wait has to stand in for it.
    QTest::qWait(100);
    EXPECT_EQ(ui.box->GetCount(), 2);
    list.ClearDevices();
    Send(13, Announcement("after-clear"));
    QTest::qWait(100);
    EXPECT_EQ(ui.box->GetCount(), 0);
    EXPECT_EQ(catcher.messages().size(), 1u);
}

TEST_F(ListenerTest, ExactlyTheBufferSizeIsStillAnAnnouncement) {
    ASSERT_TRUE(socket.Create());
    Send(14, Announcement("largest", 2048));
    ASSERT_TRUE(WaitForCount(1));
    EXPECT_STREQ(At(0)->ident, "largest");
    EXPECT_TRUE(catcher.messages().empty());
}

// Does without the fixture because the port must be taken before Create is called, so it sets and
// resets activeDeviceList itself.
TEST(ListenerCreation, APortHeldByAnotherProgramIsSilentAndListsNothing) {
    MessageBoxCatcher catcher;
    ListBoxFixture ui;
    DeviceList list(ui.box.get());
    activeDeviceList = &list;
    PortHolder holder;
    CMyAsyncSocket socket(holder.port());
    EXPECT_FALSE(socket.Create());
    EXPECT_FALSE(socket.IsOpen());
    platform::DatagramSender sender;
    ASSERT_TRUE(sender.Open(0));
    const auto datagram = Announcement("unheard");
    ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), holder.port()));
    QTest::qWait(100);
    EXPECT_EQ(ui.box->GetCount(), 0);
    EXPECT_TRUE(catcher.messages().empty());
    activeDeviceList = nullptr;
}

// The board simulator, as a user runs it.
class AnnounceToolTest : public ListenerTest {
protected:
    // Returns the tool's exit code, or -1 if it did not start, crashed or ran past 10 seconds, so
    // none of these passes for an expected 0 or 2. waitForFinished does not run the test's event
    // loop; what the tool sent waits in the socket until the test next waits.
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
    // One board from each of the first two runs and three from the last make five.
    ASSERT_TRUE(WaitForCount(5));
    EXPECT_STREQ(At(0)->ident, "by-text");
    EXPECT_EQ(At(0)->ipAddress, 0x0A090807u);
    // The rows are expected in ident order: by-text, the three named many, then sim-one at index
    // 4.
    EXPECT_STREQ(At(4)->ident, "sim-one");
    EXPECT_EQ(At(4)->ipAddress, Loopback(20));
    EXPECT_STREQ(At(4)->deviceName, "Sim");
    EXPECT_STREQ(At(4)->deviceInfo, "x86");
    EXPECT_EQ(FormatMacText(*At(4)), "0A:0B:0C:0D:0E:0F");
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
        // The bad arguments come after the valid ones from To(), so in the port cases a good
        // --port precedes the bad one and the tool must still refuse.
        EXPECT_EQ(Run(To() + args, &errors), 2);
        // One line of complaint, then the usage.
        EXPECT_EQ(errors.indexOf('\n'), errors.indexOf("\n\nUsage: tarnlight-announce")) << errors.toStdString();
    }
    // The sentinel leaves after every run has ended, so anything a run had sent to this port would
    // be listed by now and raise the count above 1.
    Settle();
    EXPECT_EQ(ui.box->GetCount(), 1);  // the sentinel alone
}

}  // namespace
