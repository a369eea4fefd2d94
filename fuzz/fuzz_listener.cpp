// Any sequence of datagrams from loopback senders, through a real listener into a real device
// list: every datagram over 2048 bytes is dropped without a message, each address that some
// datagram stands for is listed exactly once, with the record of the first datagram heard for
// it, and nothing else is listed.
//   input: records of [source 1..200][length, 2 bytes little-endian][bytes], cut at the end
#include "discovery/announcement.h"
#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "platform/datagram_sender.h"
#include "same_record.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kListener = 0x7F000001;  // 127.0.0.1
constexpr std::uint32_t kSentinel = 0x7F0000FE;  // 127.0.0.254, never a source below

std::unique_ptr<QApplication> MakeApplication() {
    static int argc = 1;
    static char name[] = "fuzz_listener";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

struct Rig {
    Rig() {
        for (std::uint16_t port = 49100; port < 49900 && !socket; ++port) {
            auto candidate = std::make_unique<discovery::Listener>(list, port);
            if (candidate->Create()) socket = std::move(candidate);
        }
        socket->SetBoardListedCallback([this](discovery::BoardId board, const discovery::DeviceRecord&) {
            listed.push_back(board);
        });
        if (!socket || !sentinel.Open(kSentinel)) std::abort();
        for (int k = 1; k <= 200; ++k)
            if (!senders[k].Open(0x7F000000u | static_cast<std::uint32_t>(k))) std::abort();
    }

    std::unique_ptr<QApplication> app = MakeApplication();  // first: the socket's events need it
    discovery::DeviceList list;
    std::vector<discovery::BoardId> listed;  // as the listener reported them
    std::unique_ptr<discovery::Listener> socket;
    platform::DatagramSender sentinel;
    platform::DatagramSender senders[201];
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Rig& rig = TheRig();
    const std::uint16_t port = rig.socket->Status().port;
    struct Datagram {
        int source;
        const std::uint8_t* bytes;
        std::size_t length;
    };
    std::vector<Datagram> datagrams;
    for (std::size_t at = 0; at + 3 <= size;) {
        const std::size_t length = std::min<std::size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        datagrams.push_back({1 + data[at] % 200, data + at + 3, length});
        at += 3 + length;
    }
    // First heard wins, but for the same board under a new host name (its MAC the same).
    std::map<std::uint32_t, discovery::DeviceRecord> expected;
    for (const Datagram& d : datagrams) {
        if (d.length == 0 || d.length > discovery::kAnnouncementBufferSize) continue;
        const int n = static_cast<int>(d.length);
        const std::uint32_t address = discovery::DecodeAnnouncementAddress(d.bytes, n, 0x7F000000u | static_cast<std::uint32_t>(d.source));
        if (address == kSentinel) return 0;  // the sentinel below must be the last one listed
        const discovery::DeviceRecord heard = discovery::DecodeAnnouncement(d.bytes, n, address);
        const auto listed = expected.find(address);
        if (listed == expected.end())
            expected[address] = heard;
        else if (discovery::Renamed(listed->second, heard))
            listed->second = heard;
    }
    for (const Datagram& d : datagrams)
        if (!rig.senders[d.source].SendTo(d.bytes, static_cast<int>(d.length), kListener, port)) std::abort();
    const std::uint8_t board[200] = {};
    if (!rig.sentinel.SendTo(board, sizeof board, kListener, port)) std::abort();
    expected[kSentinel] = discovery::DecodeAnnouncement(board, sizeof board, kSentinel);

    // Once the sentinel is listed, everything sent before it has been handled.
    QElapsedTimer clock;
    clock.start();
    while (!rig.list.FindDeviceByAddress(kSentinel)) {
        if (clock.elapsed() > 10000) std::abort();  // lost on loopback, or the listener stopped
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    if (!rig.socket->IsOpen()) std::abort();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w)) std::abort();

    if (rig.list.Count() != static_cast<int>(expected.size()) ||
        rig.listed.size() != static_cast<std::size_t>(rig.list.Count()))
        std::abort();
    for (const discovery::BoardId board : rig.listed) {
        const discovery::DeviceRecord* record = rig.list.Find(board);
        if (!record) std::abort();
        const auto it = expected.find(record->ipAddress);
        if (it == expected.end() || !SameRecord(*record, it->second)) std::abort();
        expected.erase(it);  // a second entry for the address would not find it again
    }
    rig.list.ClearDevices();
    rig.listed.clear();
    return 0;
}
