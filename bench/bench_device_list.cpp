#include "board_window.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace {

// The listener's question for every datagram: is the address listed? An unlisted address.
void BM_FindDeviceByAddress(benchmark::State& state) {
    discovery::DeviceList list;
    const auto n = static_cast<std::uint32_t>(state.range(0));
    for (std::uint32_t i = 1; i <= n; ++i) list.AddDevice(BenchRecord(i));
    for (auto _ : state) benchmark::DoNotOptimize(list.FindDeviceByAddress(0xFFFFFFFF));
    state.counters["entries"] = static_cast<double>(n);
}
BENCHMARK(BM_FindDeviceByAddress)->Arg(100)->Arg(1000)->Arg(10000);

// 10,000 boards listed and shown as the presenter shows them, one event-loop turn after each,
// as the listener delivers them; the clock stops once the view shows them all.
void BM_ListBoardsOneTurnEach(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        BoardWindow<> ui(0);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        for (std::uint32_t i = 1; i <= n; ++i) {
            const discovery::DeviceRecord record = BenchRecord(i);
            if (const auto board = ui.boards.AddDevice(record)) {
                ui::BoardRow row;
                row.board = *board;
                row.hostName = record.ident;
                ui.view.ShowBoards({row});
            }
            QCoreApplication::processEvents();
        }
        while (ui.shownRows() != static_cast<int>(n)) QTest::qWait(1);
        QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["boards/s"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListBoardsOneTurnEach)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
