// The listener end to end on loopback: a sender thread announces boards to a Listener
// on a free port while the user-interface thread reads what each notification finds waiting.
// The kernel's default buffer keeps only about 166 waiting announcements, so the sender stays
// at most a small window ahead of the receiver instead of flooding the buffer.

#include "announcement_builder.h"
#include "discovery/listener.h"
#include "board_window.h"
#include "platform/datagram_sender.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kWindow = 64;  // datagrams in flight, well under what the kernel holds
constexpr std::uint32_t kLoopback = 0x7F000001;

class CountingSocket : public discovery::Listener {
public:
    CountingSocket(discovery::DeviceList& boards, std::uint16_t port, std::atomic<int>& calls)
        : discovery::Listener(boards, port), calls_(calls) {}

protected:
    void OnReceive() override {
        discovery::Listener::OnReceive();
        calls_.fetch_add(1, std::memory_order_release);
    }

private:
    std::atomic<int>& calls_;
};

// Distinct boards from one sender, address texts 10.0.0.1, 10.0.0.2, ...
std::vector<std::vector<std::uint8_t>> Boards(int n) { return DistinctBoards(n, 0x0A000001u); }

void SendPaced(const std::vector<std::vector<std::uint8_t>>& datagrams, std::uint16_t port,
               const std::atomic<int>& calls) {
    platform::DatagramSender sender;
    if (!sender.Open(kLoopback)) return;
    // A notification reads everything waiting (up to 256): after each window, wait for one
    // more notification to have been handled, so at most two windows are ever in flight.
    int sent = 0;
    int seen = calls.load(std::memory_order_acquire);
    for (const auto& d : datagrams) {
        (void)sender.SendTo(d.data(), static_cast<int>(d.size()), kLoopback, port);  // a loss times out the run
        if (++sent % kWindow != 0) continue;
        while (calls.load(std::memory_order_acquire) == seen) std::this_thread::yield();
        seen = calls.load(std::memory_order_acquire);
    }
}

std::uint16_t FreePort() {
    // Bind-and-release through the listener itself: try ports until one is free.
    for (std::uint16_t port = 47000; port < 48000; ++port) {
        std::atomic<int> calls{0};
        discovery::DeviceList boards;
        CountingSocket probe(boards, port, calls);
        if (probe.Create()) return port;
    }
    return 0;
}

// Runs the event loop until done() or 30 s; false on timeout.
template <class Done>
bool Pump(Done done) {
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        if (guard.elapsed() > 30000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void BM_ListenerListsNewBoards(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto boards = Boards(n);
    for (auto _ : state) {
        std::atomic<int> calls{0};
        const std::uint16_t port = FreePort();
        BoardWindow<CountingSocket> ui(port, calls);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        std::thread sender(SendPaced, std::cref(boards), port, std::cref(calls));
        const bool listed = Pump([&] { return ui.boards.Count() == n && ui.shownRows() == n; });
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        sender.join();
        if (!listed) state.SkipWithError("not every board was listed (datagrams lost?)");
    }
}
BENCHMARK(BM_ListenerListsNewBoards)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Every board already listed and heard again: each datagram costs a look-up, a decoding into a
// value and a time stamp, and no allocation. (Before boards kept their last heard time, this
// was BM_ListenerDropsDuplicates: a look-up alone.)
void BM_ListenerHearsListedBoardsAgain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto datagrams = Boards(n + 1);
    auto sentinel = datagrams.back();  // a board not listed: its arrival ends the run
    datagrams.pop_back();
    for (auto _ : state) {
        std::atomic<int> calls{0};
        const std::uint16_t port = FreePort();
        BoardWindow<CountingSocket> ui(port, calls);
        for (const auto& d : datagrams) {
            const std::uint32_t a = discovery::DecodeAnnouncementAddress(d.data(), 216, 0);
            const discovery::DeviceRecord record = discovery::DecodeAnnouncement(d.data(), 216, a);
            if (const auto board = ui.boards.AddDevice(record)) {
                ui::BoardRow row;
                row.board = *board;
                row.hostName = record.ident;
                ui.view.ShowBoards({row});
            }
        }
        Pump([&] { return ui.shownRows() == n; });
        auto run = datagrams;
        run.push_back(sentinel);
        QElapsedTimer clock;
        clock.start();
        std::thread sender(SendPaced, std::cref(run), port, std::cref(calls));
        const bool done = Pump([&] { return ui.boards.Count() == n + 1; });
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        sender.join();
        if (!done) state.SkipWithError("the run's last datagram never arrived");
    }
}
BENCHMARK(BM_ListenerHearsListedBoardsAgain)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
