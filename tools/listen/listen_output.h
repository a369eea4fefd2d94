#pragma once
// What tarnlight-listen prints for the datagrams it receives: a line per board first heard
// (columns or JSON), or with --watch the watch's reports as JSON lines; only boards that pass
// the filter. It does not receive; main() hands it each datagram and asks it when to wake.

#include "board_watch.h"
#include "listen_options.h"
#include "new_board_filter.h"

#include "discovery/board_filter.h"

#include <cstdint>
#include <functional>
#include <string>

class ListenOutput {
public:
    using Printer = std::function<void(const std::string& line)>;

    // The options must outlive it.
    ListenOutput(const ListenOptions& options, Printer print);

    // A datagram of 1 to the buffer's size bytes from the sender.
    void Take(const std::uint8_t* datagram, int length, std::uint32_t senderAddress);
    // Prints the boards gone silent by now; the milliseconds until the next one may (-1: none,
    // or not watching).
    int ReportSilence();

private:
    static discovery::HeardTime Now();
    void Report(const WatchReport& report);

    const ListenOptions& options_;
    Printer print_;
    discovery::BoardFilter filter_;
    NewBoardFilter newBoards_;
    BoardWatch watch_;
};
