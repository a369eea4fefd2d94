// The device list as a table in the Qt view, 10,000 boards listed, the window shown offscreen
// at a desktop size: a keystroke in the filter field (the boards matched from their search
// texts, the rows shown changed, the view laid out and painted) and a re-sort by another
// column (a column never sorted by before, so its collation keys are made within the time).
// Targets: a keystroke within 16 ms, a re-sort within 50 ms.

#include "discovery/board_filter.h"
#include "support/quiet_main_view_events.h"
#include "ui/main_view.h"
#include "ui/qt/board_list_model_qt.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/main_window_qt.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kBoards = 10000;

// The thread's processor time: on a machine shared with other work the wall clock also counts
// the waits for a processor, which this does not.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string Printed(const char* format, unsigned a, unsigned b = 0, unsigned c = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Racks of fifty slots, in an order of arrival that is no column's order.
std::vector<ui::BoardRow> BenchRows() {
    std::vector<ui::BoardRow> rows;
    for (unsigned i = 0; i < kBoards; ++i) {
        const unsigned shuffled = (i * 7919u) % kBoards;
        ui::BoardRow row;
        row.board = {i + 1};
        row.hostName = Printed("rack%u-slot%02u", shuffled / 50, shuffled % 50);
        row.addressOrder = 0x0A000000u + shuffled;
        row.address = Printed("10.0.%u.%u", shuffled / 256, shuffled % 256);
        row.mac = Printed("02:1A:2B:%02X:%02X:%02X", shuffled >> 16, (shuffled >> 8) & 0xFF, shuffled & 0xFF);
        row.info = i % 3 ? "ARM64" : "Cortex-M4";
        row.name = Printed("Rack %u slot %u (bench)", shuffled / 50, shuffled % 50);
        row.lastHeardOrder = 1700000000 + (i * 37) % 3600;
        row.lastHeard = Printed("%02u:%02u:%02u", 10 + (i * 37) % 3600 / 3600, (i * 37) % 3600 / 60, (i * 37) % 60);
        row.state = i % 97 ? "" : "silent for 5 min";
        row.greyed = i % 97 == 0;
        rows.push_back(row);
    }
    return rows;
}

// What the presenter searches: each board's texts, lower-cased, made once.
std::vector<std::string> SearchTexts(const std::vector<ui::BoardRow>& rows) {
    std::vector<std::string> texts;
    for (const ui::BoardRow& row : rows) {
        std::string text = row.hostName + '\n' + row.address + '\n' + row.mac + '\n' + row.info + '\n' + row.name;
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        });
        texts.push_back(std::move(text));
    }
    return texts;
}

struct Table {
    Table() {
        window.resize(1280, 800);
        window.show();
        window.ShowBoards(rows);
        window.boardList()->boards()->publish();
        if (!QTest::qWaitForWindowExposed(&window)) std::abort();
        settle();
    }
    // The view's delayed layout runs on a zero timer, its painting on a posted request: two
    // turns of the loop see both through.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::vector<ui::BoardRow> rows = BenchRows();
    QuietMainViewEvents events;
    ui::qt::MainWindowQt window{events};
};

// Typing and rubbing out "rack1-slot0", one keystroke per iteration: the matching boards
// found, handed to the view, laid out and painted.
void BM_FilterKeystroke(benchmark::State& state) {
    Table table;
    const std::vector<std::string> search = SearchTexts(table.rows);
    const std::string typed = "rack1-slot0";
    std::vector<std::string> texts;
    for (std::size_t n = 1; n <= typed.size(); ++n) texts.push_back(typed.substr(0, n));
    for (std::size_t n = typed.size(); n-- > 0;) texts.push_back(typed.substr(0, n));
    std::size_t next = 0;
    double shownRows = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        const discovery::BoardFilter filter(texts[next++ % texts.size()]);
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = ThreadCpuMs();
        std::vector<discovery::BoardId> shown;
        for (std::size_t i = 0; i < search.size(); ++i)
            if (filter.Matches(search[i])) shown.push_back(table.rows[i].board);
        table.window.FilterBoards(shown);
        Table::settle();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        cpuMs += ThreadCpuMs() - cpuStart;
        shownRows += static_cast<double>(table.window.boardList()->model()->rowCount());
    }
    state.counters["rows"] = kBoards;
    state.counters["shown_mean"] = shownRows / static_cast<double>(state.iterations());
    state.counters["thread_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FilterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(220);

// A click on another column's header, from the host name order.
void BM_ResortByColumn(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    double cpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Table table;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = ThreadCpuMs();
        // As a click does: the view's sortByColumn may sort twice.
        table.window.boardList()->header()->setSortIndicator(column, Qt::AscendingOrder);
        Table::settle();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        cpuMs += ThreadCpuMs() - cpuStart;
    }
    state.counters["rows"] = kBoards;
    state.counters["thread_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ResortByColumn)
    ->ArgName("column")
    ->DenseRange(1, ui::kBoardColumnCount - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
