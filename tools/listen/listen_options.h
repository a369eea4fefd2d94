#pragma once
// The command line of tarnlight-listen: which port, which output form, which boards, how long,
// and the broker to relay them to.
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
    // --publish: relay the boards heard to an MQTT broker (board_publisher.h). The texts are
    // checked where the broker is known; empty publishUrl: not relaying.
    std::string publishUrl;
    std::string site;
    std::string loginFile;      // user and password, never on the command line
    std::string caFile;         // mqtts: the CA to trust instead of the system's
    int expirySeconds = 300;    // how long a published board lasts unless heard again
    bool help = false;
    bool version = false;
};

// Fills options from argv[1..]; on a bad argument returns false with a one-line error.
bool ParseListenOptions(const std::vector<std::string>& args, ListenOptions& options,
                        std::string& error);

const char* ListenUsage();
