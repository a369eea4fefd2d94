#pragma once
// A listener on a real loopback socket of a free port, feeding a device list with the times of
// a clock the test sets, and announcements sent to it from loopback addresses of their own.

#include "announcement_builder.h"
#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "platform/datagram_sender.h"
#include "support/event_wait.h"
#include "support/free_udp_port.h"
#include "support/loopback_senders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstring>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr std::uint32_t Loopback(int last) { return 0x7F000000u | static_cast<std::uint32_t>(last); }

// OnReceive as the framework calls it, for a notification with nothing waiting.
class ProbedSocket : public discovery::Listener {
public:
    using discovery::Listener::Listener;
    using discovery::Listener::OnReceive;
};

inline std::vector<std::uint8_t> Announcement(const char* ident, int length = 200, const char* addressText = nullptr,
                                              std::uint8_t lastMacOctet = 0x5E) {
    AnnouncementFields f;
    f.ident = ident;
    f.deviceInfo = "ARM64";
    f.mac = {0x02, 0x1A, 0x2B, 0x3C, 0x4D, lastMacOctet};
    if (addressText) f.addressText = addressText;
    f.length = length;
    return BuildAnnouncement(f);
}

class ListenerTest : public testing::Test {
protected:
    ListenerTest() : socket(list, port, [this] { return now; }) {
        socket.SetBoardListedCallback(
            [this](discovery::BoardId, const discovery::DeviceRecord& record) {
                listed.push_back(record);
            });
        socket.SetBoardHeardCallback([this](const discovery::Heard& h) { heard.push_back(h); });
        socket.SetFailureCallback([this](const std::string& text) { failures.push_back(text); });
    }

    void Send(int fromLast, const std::vector<std::uint8_t>& datagram) {
        platform::DatagramSender sender;
        ASSERT_TRUE(sender.Open(Loopback(fromLast)));
        ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), port));
    }

    bool WaitFor(const std::function<bool()>& done, int ms = 10000) { return HandleEventsUntil(done, ms); }
    bool WaitForCount(int n) { return WaitFor([&] { return list.Count() >= n; }); }

    // Sends a board that stands for an address of its own in its text and waits until it is
    // listed: every datagram sent before it has been handled by then.
    void Settle() {
        Send(1, Announcement("sentinel", 216, "10.250.250.250"));
        ASSERT_TRUE(WaitFor([&] { return list.FindDeviceByAddress(0x0AFAFAFA); }));
    }

    // The listed boards by host name, letter case not significant, equal names in the order
    // they came: the order the window lists them in.
    const discovery::DeviceRecord* At(int index) {
        std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
            return std::lexicographical_compare(
                a.ident, a.ident + std::strlen(a.ident), b.ident, b.ident + std::strlen(b.ident),
                [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
        });
        return &listed.at(static_cast<std::size_t>(index));
    }

    std::vector<std::string> failures;  // as the listener told them
    discovery::DeviceList list;
    std::vector<discovery::DeviceRecord> listed;  // as the listener reported them
    std::vector<discovery::Heard> heard;          // likewise
    discovery::HeardTime now = discovery::HeardTime{} + std::chrono::hours(500000);
    std::uint16_t port = FreeUdpPort();
    ProbedSocket socket;
};
