// Times the Win32 main window's list with ten thousand boards (or as many as the first argument
// says): boards arriving and heard again one at a time, a filter keystroke's rows and a re-sort
// by another column, each until the list has drawn again. Prints milliseconds; run it under
// Wine on a display (or on Windows). Not a test.

#include "support/quiet_main_view_events.h"
#include "ui/views.h"
#include "ui/win32/window_layout_win32.h"
#include "window_driver.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

int kBoards = 10000;

ui::BoardRow BenchRow(int i) {
    ui::BoardRow row;
    row.board = {static_cast<std::uint64_t>(i + 1)};
    const std::string rack(1, static_cast<char>('a' + i % 26));
    row.hostName = "rack-" + rack + "-slot" + std::to_string(i % 97) + "-" + std::to_string(i);
    row.address = "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256);
    row.addressOrder = 0x0A000000u + static_cast<std::uint32_t>(i);
    row.mac = "02:00:00:00:" + std::to_string(10 + i / 100 % 90) + ":" + std::to_string(10 + i % 90);
    row.info = i % 3 ? "ARM64" : "Linux";
    row.name = "Rack " + rack + " slot " + std::to_string(i % 50);
    row.lastHeard = "10:" + std::to_string(10 + i % 50) + ":00";
    row.lastHeardOrder = 1700000000 + (i * 7919) % kBoards;
    return row;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) kBoards = std::atoi(argv[1]);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QuietMainViewEvents events;
    const std::unique_ptr<ui::MainView> view = ui::CreateMainView(events);
    view->RestoreSize({1000, 700, false});
    std::vector<ui::BoardRow> rows;
    for (int i = 0; i < kBoards; ++i) rows.push_back(BenchRow(i));
    RunWithSteps([&] { view->Run(); },
                 {[&] {
                      HWND window = GetForegroundWindow();
                      HWND list = FindWindowExW(window, nullptr, WC_LISTVIEWW, nullptr);
                      // All but the last few at once, then those one at a time, as datagrams come.
                      constexpr int kOneByOne = 200;
                      const std::vector<ui::BoardRow> batch(rows.begin(), rows.end() - kOneByOne);
                      double start = Now();
                      view->ShowBoards(batch);
                      UpdateWindow(list);
                      std::printf("%zu boards at once: %.1f ms\n", batch.size(), Now() - start);
                      start = Now();
                      for (auto row = rows.end() - kOneByOne; row != rows.end(); ++row) view->ShowBoards({*row});
                      UpdateWindow(list);
                      std::printf("new board, one at a time: %.2f ms each\n", (Now() - start) / kOneByOne);
                      // Boards heard again: their rows replaced.
                      start = Now();
                      for (int i = 0; i < kOneByOne; ++i) view->ShowBoards({rows[static_cast<std::size_t>(i)]});
                      UpdateWindow(list);
                      std::printf("board heard again: %.2f ms each\n", (Now() - start) / kOneByOne);
                      // Keystrokes narrowing the filter, then widening it again.
                      for (const int every : {2, 26, 260, 26, 1}) {
                          std::vector<discovery::BoardId> shown;
                          for (int i = 0; i < kBoards; i += every) shown.push_back(rows[static_cast<std::size_t>(i)].board);
                          start = Now();
                          view->FilterBoards(shown);
                          UpdateWindow(list);
                          std::printf("filter to %zu rows: %.1f ms\n", shown.size(), Now() - start);
                      }
                      for (const int column : {1, 5, 3, 0, 0}) {
                          NMLISTVIEW click{};
                          click.hdr.hwndFrom = list;
                          click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
                          click.hdr.code = LVN_COLUMNCLICK;
                          click.iItem = -1;
                          click.iSubItem = column;
                          start = Now();
                          SendMessageW(window, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
                          UpdateWindow(list);
                          std::printf("sort by column %d: %.1f ms\n", column, Now() - start);
                      }
                  },
                  [&] { view->Close(); }},
                 [&] { view->Close(); });
    return 0;
}
