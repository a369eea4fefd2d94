// The listener under a flood: 100,000 datagrams of random lengths and bytes sent at full speed
// from several loopback addresses to a real listener and device list. The kernel may drop what
// the receiver cannot keep up with; what reaches the list must still be sound.

#include "announcement_flood.h"
#include "discovery/announcement.h"
#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "platform/datagram_sender.h"
#include "support/free_udp_port.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr std::uint32_t kListenerAddress = 0x7F000001;  // 127.0.0.1
constexpr std::uint32_t kFreshBoard = 0x7F0000FA;       // 127.0.0.250, never a flood source

// What the kernel dropped for the UDP socket bound to the port on every address
// (/proc/net/udp, last column); -1 when it is not found.
long long KernelDrops(std::uint16_t port) {
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line);  // heading
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, "00000000:%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, word;
        fields >> slot >> local;
        if (local != wanted) continue;
        while (fields >> word) {}
        return std::stoll(word);
    }
    return -1;
}

// The listener, watched from outside: counts its notifications and copies each record the
// moment it is listed, so a record changed or replaced later shows.
class WatchedSocket : public discovery::Listener {
public:
    WatchedSocket(discovery::DeviceList& list, std::uint16_t port) : discovery::Listener(list, port) {
        SetBoardListedCallback([this](discovery::BoardId board, const discovery::DeviceRecord& record) {
            boards.push_back(board);
            asFirstListed.try_emplace(record.ipAddress, record);
        });
    }
    int calls = 0;
    std::vector<discovery::BoardId> boards;  // as they were listed
    std::map<std::uint32_t, discovery::DeviceRecord> asFirstListed;

protected:
    void OnReceive() override {
        ++calls;
        discovery::Listener::OnReceive();
    }
};

bool Terminated(const char (&field)[64]) { return std::memchr(field, 0, sizeof field) != nullptr; }

bool SameRecord(const discovery::DeviceRecord& a, const discovery::DeviceRecord& b) {
    return a.ipAddress == b.ipAddress && std::memcmp(a.macAddress, b.macAddress, sizeof a.macAddress) == 0 &&
           std::strcmp(a.deviceName, b.deviceName) == 0 && std::strcmp(a.deviceInfo, b.deviceInfo) == 0 &&
           std::strcmp(a.ident, b.ident) == 0;
}

// Sends the whole flood as fast as the kernel takes it, one socket per source address, in
// index order: the listener's queue then holds a subsequence of that order.
void SendFlood(const AnnouncementFlood& flood, std::uint16_t port, std::vector<char>& sent,
               std::atomic<bool>& finished) {
    std::map<std::uint32_t, platform::DatagramSender> senders;
    for (std::uint32_t source : flood.Sources())
        if (!senders[source].Open(source)) senders.erase(source);
    for (int i = 0; i < flood.count(); ++i) {
        const FloodDatagram d = flood.Datagram(i);
        auto it = senders.find(d.source);
        sent[static_cast<std::size_t>(i)] =
            it != senders.end() && it->second.SendTo(d.bytes.data(), static_cast<int>(d.bytes.size()), kListenerAddress, port);
    }
    finished.store(true);
}

TEST(Flood, ListsOnlySoundFirstRecordsAndKeepsListening) {
    discovery::DeviceList list;
    const std::uint16_t port = FreeUdpPort();
    WatchedSocket socket(list, port);
    std::vector<std::string> failures;
    socket.SetFailureCallback([&](const std::string& text) { failures.push_back(text); });
    ASSERT_TRUE(socket.Create());
    QTimer wake;  // the loop below waits for events: this one comes every few milliseconds
    wake.start(5);

    const AnnouncementFlood flood(FloodSettings{.seed = 20240611, .count = 100000, .addressPool = 1000});
    std::vector<char> sent(static_cast<std::size_t>(flood.count()), 0);
    std::atomic<bool> finished{false};
    QElapsedTimer clock;
    clock.start();
    std::thread sender(SendFlood, std::cref(flood), port, std::ref(sent), std::ref(finished));
    while (!finished.load()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sender.join();

    // A fresh board sent after the flood: once it is listed, every datagram queued before it has
    // been handled. Sent again now and then, since the kernel may drop it while the queue is full.
    platform::DatagramSender fresh;
    ASSERT_TRUE(fresh.Open(kFreshBoard));
    const std::vector<std::uint8_t> freshBytes(200, 'f');
    int freshSent = 0;
    QElapsedTimer resend;
    resend.start();
    const auto sendFresh = [&] {
        const platform::Status freshOne =
            fresh.SendTo(freshBytes.data(), static_cast<int>(freshBytes.size()), kListenerAddress, port);
        freshSent += freshOne.ok() ? 1 : 0;
        resend.restart();
    };
    sendFresh();
    while (!list.FindDeviceByAddress(kFreshBoard) && clock.elapsed() < 60000) {
        if (resend.hasExpired(50)) sendFresh();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const long long elapsed = clock.elapsed();
    ASSERT_TRUE(list.FindDeviceByAddress(kFreshBoard)) << "a board announced after the flood was never listed";
    EXPECT_TRUE(socket.IsOpen());
    EXPECT_TRUE(failures.empty()) << failures.front();
    const long long drops = KernelDrops(port);
    ASSERT_GE(drops, 0);

    // What each sent datagram stood for, and in which order the datagrams for an address went.
    std::map<std::uint32_t, std::vector<int>> sentFor;
    int sentCount = 0;
    for (int i = 0; i < flood.count(); ++i) {
        if (!sent[static_cast<std::size_t>(i)]) continue;
        ++sentCount;
        const FloodDatagram d = flood.Datagram(i);
        if (d.bytes.empty()) continue;  // stands for nothing
        sentFor[discovery::DecodeAnnouncementAddress(d.bytes.data(), static_cast<int>(d.bytes.size()), d.source)].push_back(i);
    }
    ASSERT_EQ(sentFor.count(kFreshBoard), 0u);

    std::set<std::uint32_t> listed;
    ASSERT_EQ(socket.boards.size(), static_cast<std::size_t>(list.Count()));
    for (const discovery::BoardId board : socket.boards) {
        const discovery::DeviceRecord* record = list.Find(board);
        ASSERT_NE(record, nullptr);
        SCOPED_TRACE(discovery::FormatDottedAddress(record->ipAddress));
        EXPECT_TRUE(listed.insert(record->ipAddress).second) << "listed twice";
        ASSERT_TRUE(Terminated(record->deviceName) && Terminated(record->deviceInfo) && Terminated(record->ident));
        if (record->ipAddress == kFreshBoard) continue;
        const auto first = socket.asFirstListed.find(record->ipAddress);
        ASSERT_NE(first, socket.asFirstListed.end());
        EXPECT_TRUE(SameRecord(*record, first->second)) << "changed after it was listed";
        const auto candidates = sentFor.find(record->ipAddress);
        ASSERT_NE(candidates, sentFor.end()) << "no datagram stood for this address";
        // The record is one of the address's datagrams; every one sent before it must have been
        // dropped, so there cannot be more of those than the kernel dropped in all.
        std::size_t earlier = 0;
        for (; earlier < candidates->second.size(); ++earlier) {
            const FloodDatagram d = flood.Datagram(candidates->second[earlier]);
            const int n = static_cast<int>(d.bytes.size());
            if (SameRecord(*record, discovery::DecodeAnnouncement(d.bytes.data(), n, record->ipAddress))) break;
        }
        ASSERT_LT(earlier, candidates->second.size()) << "the record matches no datagram sent for its address";
        EXPECT_LE(static_cast<long long>(earlier), drops) << "a later announcement replaced the first";
    }

    std::printf("flood: %d sent, %lld received, %d notifications, %d listed of %zu addresses sent for, %lld ms\n",
                sentCount, sentCount + freshSent - drops, socket.calls, list.Count() - 1, sentFor.size(),
                elapsed);
}

}  // namespace
