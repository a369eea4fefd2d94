#pragma once
// The command line of tarnlight-listen: which port, which output form, which boards, how long.
// Parsing only; main() does the listening.

#include <cstdint>
#include <string>
#include <vector>

struct ListenOptions {
    std::uint16_t port = 4242;
    bool json = false;    // one JSON object a line instead of columns
    int timeoutMs = -1;   // negative: until SIGINT or SIGTERM
    std::string filter;   // only boards that pass it (discovery/board_filter.h); empty: all
    bool watch = false;   // one JSON line per board heard, gone silent or back
    int silentAfterMs = 120000;  // --watch: a board not heard for longer is silent
    bool silentAfterGiven = false;
    bool help = false;
    bool version = false;
};

// Fills options from argv[1..]; on a bad argument returns false with a one-line error.
bool ParseListenOptions(const std::vector<std::string>& args, ListenOptions& options,
                        std::string& error);

const char* ListenUsage();
