// The listener under a flood at full speed, as in the flood test: a sender thread fires random
// datagrams from several loopback addresses, the kernel drops what the user-interface thread
// cannot take in, and the clock stops once a board announced after the flood is listed (all
// queued before it has been handled by then). Reports how many datagrams per second the
// listener handled and how the process's memory grew per address listed: it should follow the
// distinct addresses, not the datagrams.
//   args: datagrams, distinct addresses in the pool, sixteenths of valid address texts

#include "announcement_flood.h"
#include "discovery/listener.h"
#include "board_window.h"
#include "process_status.h"
#include "platform/datagram_sender.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <malloc.h>

#include <atomic>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

constexpr std::uint32_t kListener = 0x7F000001;
constexpr std::uint32_t kFreshBoard = 0x7F0000FA;  // never a flood source

class CountingSocket : public discovery::Listener {
public:
    using discovery::Listener::Listener;
    long long calls = 0;

protected:
    void OnReceive() override {
        ++calls;
        discovery::Listener::OnReceive();
    }
};


long long HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
}

std::uint16_t FreePort() {
    for (std::uint16_t port = 48000; port < 49000; ++port) {
        discovery::DeviceList boards;
        CountingSocket probe(boards, port);
        if (probe.Create()) return port;
    }
    return 0;
}

void SendFlood(const AnnouncementFlood& flood, std::uint16_t port, std::atomic<bool>& finished) {
    std::map<std::uint32_t, platform::DatagramSender> senders;
    // A sender that fails loses its datagrams, which the counts then show.
    for (std::uint32_t source : flood.Sources()) (void)senders[source].Open(source);
    for (int i = 0; i < flood.count(); ++i) {
        const FloodDatagram d = flood.Datagram(i);
        (void)senders[d.source].SendTo(d.bytes.data(), static_cast<int>(d.bytes.size()), kListener, port);
    }
    finished.store(true);
}

void BM_Flood(benchmark::State& state) {
    FloodSettings settings;
    settings.seed = 20240611;
    settings.count = static_cast<int>(state.range(0));
    settings.addressPool = static_cast<int>(state.range(1));
    settings.textSixteenths = static_cast<int>(state.range(2));
    const AnnouncementFlood flood(settings);
    const std::vector<std::uint8_t> freshBytes(200, 'f');
    for (auto _ : state) {
        const std::uint16_t port = FreePort();
        BoardWindow<CountingSocket> ui(port);
        const CountingSocket& socket = ui.listener;
        QTimer wake;  // keeps the loop turning while it waits
        wake.start(5);
        QCoreApplication::processEvents();
        const long long rssBefore = ProcessStatusNumber("VmRSS");
        const long long hwmBefore = ProcessStatusNumber("VmHWM");
        const long long heapBefore = HeapInUse();

        QElapsedTimer clock;
        clock.start();
        std::atomic<bool> finished{false};
        std::thread sender(SendFlood, std::cref(flood), port, std::ref(finished));
        while (!finished.load()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        sender.join();
        platform::DatagramSender fresh;
        (void)fresh.Open(kFreshBoard);  // unsent, it is never listed: the run says so
        QElapsedTimer resend;
        resend.start();
        const auto sendFresh = [&] {
            (void)fresh.SendTo(freshBytes.data(), static_cast<int>(freshBytes.size()), kListener, port);
            resend.restart();
        };
        sendFresh();
        while (!ui.boards.FindDeviceByAddress(kFreshBoard) && clock.elapsed() < 120000) {
            if (resend.hasExpired(20)) sendFresh();  // it may be dropped while the queue is full
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        while (ui.shownRows() != ui.boards.Count()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        const double listed = ui.boards.Count() - 1;  // the fresh board aside
        state.counters["sent"] = flood.count();
        state.counters["handled"] = static_cast<double>(socket.calls);
        state.counters["handled/s"] = static_cast<double>(socket.calls) / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["listed"] = listed;
        state.counters["rss_KiB"] = static_cast<double>(ProcessStatusNumber("VmRSS") - rssBefore);
        state.counters["hwm_KiB"] = static_cast<double>(ProcessStatusNumber("VmHWM") - hwmBefore);
        state.counters["rss_B/listed"] = listed > 0 ? 1024.0 * static_cast<double>(ProcessStatusNumber("VmRSS") - rssBefore) / listed : 0;
        state.counters["heap_B/listed"] = listed > 0 ? static_cast<double>(HeapInUse() - heapBefore) / listed : 0;
        if (!ui.boards.FindDeviceByAddress(kFreshBoard)) state.SkipWithError("the board sent after the flood was never listed");
    }
}
// The test's flood; then mostly valid address texts, so the pool gets listed: 1,000 against
// 10,000 distinct addresses, and four times the datagrams for the same 10,000.
BENCHMARK(BM_Flood)
    ->Args({100000, 1000, 2})
    ->Args({100000, 1000, 12})
    ->Args({100000, 10000, 12})
    ->Args({400000, 10000, 12})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
