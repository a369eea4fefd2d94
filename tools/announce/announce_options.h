#pragma once
// The command line of tarnlight-announce: what to send, where, and how often. Parsing only;
// main() does the sending.

#include "announcement_builder.h"

#include <cstdint>
#include <string>
#include <vector>

struct AnnounceOptions {
    AnnouncementFields fields;
    std::string host = "127.0.0.1";
    std::uint16_t port = 4242;
    std::string from;         // local address to send from; empty: the system's choice
    bool varySource = false;  // the k-th datagram goes out from the --from address plus k
    long count = 1;
    long intervalMs = 0;
    bool help = false;
    bool version = false;
};

// Fills options from argv[1..]; on a bad argument returns false with a one-line error.
bool ParseAnnounceOptions(const std::vector<std::string>& args, AnnounceOptions& options,
                          std::string& error);

const char* AnnounceUsage();
