// The whole window with 10,000 boards heard over loopback: a keystroke in the filter field
// as the user types it (the presenter matching every board, the view showing the rows that
// match, laid out and painted), and a click on another column's heading. Targets: a keystroke
// within 16 ms, a re-sort within 50 ms. And the window left alone with its boards: how often
// its thread wakes a minute (a minimal dialog wakes 1 to 3 times).

#include "announcement_builder.h"
#include "board_window.h"
#include "paced_rounds.h"
#include "process_status.h"
#include "platform/datagram_sender.h"
#include "ui/window_parts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

constexpr int kBoards = 10000;
constexpr std::uint32_t kLoopback = 0x7F000001;

std::uint16_t FreeListenerPort(BoardWindow<>*& window) {
    for (std::uint16_t port = 47500; port < 48500; ++port) {
        auto* candidate = new BoardWindow<>(port);
        if (candidate->listener.Status().state == discovery::DiscoveryState::Listening) {
            window = candidate;
            return port;
        }
        delete candidate;
    }
    return 0;
}

void AnnounceAll(BoardWindow<>& window, std::uint16_t port, int boards) {
    const auto datagrams = DistinctBoards(boards, 0x0A000001u);
    platform::DatagramSender sender;
    if (!sender.Open(kLoopback)) std::abort();
    int sent = 0;
    for (const auto& d : datagrams) {
        (void)sender.SendTo(d.data(), static_cast<int>(d.size()), kLoopback, port);
        if (++sent % 64 != 0) continue;
        QElapsedTimer guard;
        guard.start();
        while (window.boards.Count() < sent && guard.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QElapsedTimer guard;
    guard.start();
    while (window.shownRows() < boards && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (window.shownRows() < boards) std::abort();
}

// The view's delayed layout runs on a zero timer, its painting on a posted request: two turns
// of the loop see both through.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

struct Fixture {
    explicit Fixture(int boards = kBoards) {
        port = FreeListenerPort(window);
        if (!port) std::abort();
        window->view.resize(1280, 800);
        if (!QTest::qWaitForWindowExposed(&window->view)) std::abort();
        AnnounceAll(*window, port, boards);
        Settle();
    }
    ~Fixture() { delete window; }
    QLineEdit* filterField() const {
        return qobject_cast<QLineEdit*>(window->view.control(ui::ControlPart::Filter));
    }
    BoardWindow<>* window = nullptr;
    std::uint16_t port = 0;
};

// Types "board-1" and rubs it out again, one keystroke an iteration.
void BM_FilterKeystrokeInTheWindow(benchmark::State& state) {
    Fixture fixture;
    QLineEdit* field = fixture.filterField();
    field->setFocus();
    const std::string typed = "board-1";
    std::size_t next = 0;
    double shown = 0;
    for (auto _ : state) {
        const std::size_t step = next++ % (2 * typed.size());
        QElapsedTimer clock;
        clock.start();
        if (step < typed.size())
            QTest::keyClick(field, typed[step]);
        else
            QTest::keyClick(field, Qt::Key_Backspace);
        Settle();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        shown += fixture.window->shownRows();
    }
    state.counters["boards"] = kBoards;
    state.counters["rows_shown_mean"] = shown / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FilterKeystrokeInTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(140);

// A click on the MAC address column's heading, then on the host name's again.
void BM_ResortInTheWindow(benchmark::State& state) {
    Fixture fixture;
    auto* list = fixture.window->view.boardList();
    int column = static_cast<int>(ui::BoardColumn::Mac);
    for (auto _ : state) {
        const QRect heading(list->header()->sectionViewportPosition(column), 0,
                            list->header()->sectionSize(column), list->header()->height());
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, heading.center());
        Settle();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        column = column == static_cast<int>(ui::BoardColumn::Mac) ? static_cast<int>(ui::BoardColumn::HostName)
                                                                  : static_cast<int>(ui::BoardColumn::Mac);
    }
    state.counters["boards"] = kBoards;
}
BENCHMARK(BM_ResortInTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// The boards announcing again, each every 2 s, over loopback into the whole window (the
// listener, the presenter, the view painting as they come), paced as paced_rounds.h says.
void BM_HeardAgainInTheWindow(benchmark::State& state) {
    const int boards = static_cast<int>(state.range(0));
    Fixture fixture(boards);
    const auto datagrams = DistinctBoards(boards, 0x0A000001u);
    platform::DatagramSender sender;
    if (!sender.Open(kLoopback)) std::abort();
    state.counters["cpu_us_per_datagram"] = CpuUsPerStepInPacedRounds(state, boards, [&](int i) {
        const auto& d = datagrams[static_cast<std::size_t>(i)];
        (void)sender.SendTo(d.data(), static_cast<int>(d.size()), kLoopback, fixture.port);
    });
    state.counters["boards"] = boards;
}
BENCHMARK(BM_HeardAgainInTheWindow)->ArgName("boards")->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(4);

// The thread's voluntary context switches so far: each is a wait that ended, a wake-up.
long long WakeUps() { return ProcessStatusNumber("voluntary_ctxt_switches", "/proc/thread-self/status"); }

// Ten seconds of nothing after the boards were heard, with nothing chosen and with a board
// chosen (whose "last heard" counts seconds on screen, each a change, for its first minute).
void BM_IdleWakeUpsInTheWindow(benchmark::State& state) {
    Fixture fixture;
    auto* list = fixture.window->view.boardList();
    // The focus in the list: the filter field's blinking cursor wakes the thread twice a second.
    list->setFocus();
    if (state.range(0)) list->setCurrentIndex(list->model()->index(0, 0));
    Settle();
    constexpr int kIdleMs = 10000;
    double perMinute = 0;
    for (auto _ : state) {
        QEventLoop idle;
        QTimer::singleShot(kIdleMs, &idle, &QEventLoop::quit);
        const long long before = WakeUps();
        idle.exec();
        perMinute += static_cast<double>(WakeUps() - before) * 60000.0 / kIdleMs;
    }
    state.counters["boards"] = kBoards;
    state.counters["wakeups_a_minute"] = perMinute / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleWakeUpsInTheWindow)->ArgName("chosen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
