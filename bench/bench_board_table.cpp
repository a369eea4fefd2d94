// The device list as a table in the Qt view, 10,000 boards listed, the window shown offscreen
// at a desktop size: a keystroke in the filter field (the boards matched from their search
// texts, the rows shown changed, the view laid out and painted) and a re-sort by another
// column (a column never sorted by before, so its collation keys are made within the time).
// Targets: a keystroke within 16 ms, a re-sort within 50 ms. Beside them, boards heard again
// (each with a new last-heard time, one datagram a turn of the loop, painted as it comes) in
// this table and in a minimal QTableWidget doing the same job: the processor time a datagram,
// and the memory the table took (run one at a time for that: later ones reuse freed memory).

#include "discovery/board_filter.h"
#include "paced_rounds.h"
#include "process_status.h"
#include "support/quiet_main_view_events.h"
#include "ui/main_view.h"
#include "ui/qt/board_list_model_qt.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/main_window_qt.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHash>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kBoards = 10000;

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
    explicit Table(std::vector<ui::BoardRow> boards = BenchRows()) : rows(std::move(boards)) {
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

    std::vector<ui::BoardRow> rows;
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

// The board heard again: only its last-heard time moves on, a second a round.
ui::BoardRow HeardAgain(ui::BoardRow row, unsigned round) {
    const unsigned seconds = static_cast<unsigned>(row.lastHeardOrder % 86400) + round;
    row.lastHeardOrder += round;
    row.lastHeard = Printed("%02u:%02u:%02u", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return row;
}

// Counts the paint events of a widget.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The process's resident memory in KiB.
long long ResidentKiB() { return ProcessStatusNumber("VmRSS"); }

std::vector<ui::BoardRow> FirstRows(std::size_t count) {
    std::vector<ui::BoardRow> rows = BenchRows();
    rows.resize(count);
    return rows;
}

// Each iteration hears 300 of the rows again in turn, shown by show, at the pace of 300 boards
// announcing every 2 s (paced_rounds.h).
template <typename Show>
void HearAgainPaced(benchmark::State& state, const std::vector<ui::BoardRow>& rows, Show show) {
    constexpr int kHeardPerRound = 300;
    unsigned round = 0;
    std::size_t next = 0;
    state.counters["cpu_us_per_datagram"] = CpuUsPerStepInPacedRounds(state, kHeardPerRound, [&](int) {
        if (next == 0) ++round;
        show(HeardAgain(rows[next], round));
        next = (next + 1) % rows.size();
    });
}

void ReportHeardAgain(benchmark::State& state, long long tableKiB, const PaintCount& painted) {
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["table_KiB"] = static_cast<double>(tableKiB);
    state.counters["paints"] = painted.paints;
}

void BM_HeardAgain(benchmark::State& state) {
    const long long before = ResidentKiB();
    Table table(FirstRows(static_cast<std::size_t>(state.range(0))));
    const long long taken = ResidentKiB() - before;
    const PaintCount painted(table.window.boardList()->viewport());
    HearAgainPaced(state, table.rows, [&](const ui::BoardRow& row) { table.window.ShowBoards({row}); });
    ReportHeardAgain(state, taken, painted);
}
BENCHMARK(BM_HeardAgain)->ArgName("boards")->Arg(300)->Arg(kBoards)->Unit(benchmark::kMillisecond)->Iterations(4);

// The minimal dialog: a sorted QTableWidget, a board's row items found by a hash, every text
// set again per datagram (an item unchanged tells nobody).
struct MinimalTable {
    explicit MinimalTable(const std::vector<ui::BoardRow>& boards) : rows(boards) {
        table.setColumnCount(ui::kBoardColumnCount);
        table.setRowCount(static_cast<int>(rows.size()));
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::array<QTableWidgetItem*, ui::kBoardColumnCount>& cells = items[rows[r].board.serial];
            for (int c = 0; c < ui::kBoardColumnCount; ++c) {
                cells[static_cast<std::size_t>(c)] = new QTableWidgetItem(
                    QString::fromStdString(rows[r].Text(static_cast<ui::BoardColumn>(c))));
                table.setItem(static_cast<int>(r), c, cells[static_cast<std::size_t>(c)]);
            }
        }
        table.setSortingEnabled(true);
        table.sortByColumn(0, Qt::AscendingOrder);
        table.resize(1280, 800);
        table.show();
        if (!QTest::qWaitForWindowExposed(&table)) std::abort();
        Table::settle();
    }
    void show(const ui::BoardRow& row) {
        const auto& cells = items[row.board.serial];
        for (int c = 0; c < ui::kBoardColumnCount; ++c)
            cells[static_cast<std::size_t>(c)]->setText(QString::fromStdString(row.Text(static_cast<ui::BoardColumn>(c))));
    }

    std::vector<ui::BoardRow> rows;
    QTableWidget table;
    QHash<std::uint64_t, std::array<QTableWidgetItem*, ui::kBoardColumnCount>> items;
};

void BM_HeardAgainMinimalTable(benchmark::State& state) {
    const long long before = ResidentKiB();
    MinimalTable table(FirstRows(static_cast<std::size_t>(state.range(0))));
    const long long taken = ResidentKiB() - before;
    const PaintCount painted(table.table.viewport());
    HearAgainPaced(state, table.rows, [&](const ui::BoardRow& row) { table.show(row); });
    ReportHeardAgain(state, taken, painted);
}
BENCHMARK(BM_HeardAgainMinimalTable)->ArgName("boards")->Arg(300)->Arg(kBoards)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
