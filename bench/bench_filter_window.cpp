// The whole window with 10,000 boards heard over loopback: a keystroke in the filter field
// as the user types it (the presenter matching every board, the view showing the rows that
// match, laid out and painted), and a click on another column's heading. Targets: a keystroke
// within 16 ms, a re-sort within 50 ms.

#include "announcement_builder.h"
#include "board_window.h"
#include "platform/datagram_sender.h"
#include "ui/window_layout.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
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

void AnnounceAll(BoardWindow<>& window, std::uint16_t port) {
    const auto datagrams = DistinctBoards(kBoards, 0x0A000001u);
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
    while (window.shownRows() < kBoards && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (window.shownRows() < kBoards) std::abort();
}

// The view's delayed layout runs on a zero timer, its painting on a posted request: two turns
// of the loop see both through.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

struct Fixture {
    Fixture() {
        port = FreeListenerPort(window);
        if (!port) std::abort();
        window->view.resize(1280, 800);
        if (!QTest::qWaitForWindowExposed(&window->view)) std::abort();
        AnnounceAll(*window, port);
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

}  // namespace
