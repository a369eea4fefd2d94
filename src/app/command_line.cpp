#include "app/command_line.h"

#include <cstdio>

namespace app {

namespace {

constexpr const char* kUsage =
    "Usage: tarnlight [--help | --version]\n"
    "Lists the embedded boards that announce themselves by UDP datagram to port 4242 and opens\n"
    "sessions to them. The firewall must let UDP port 4242 in. The program takes no other options;\n"
    "tarnlight-listen prints the same list for scripts.\n";

}  // namespace

std::optional<int> AnswerCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("tarnlight " TARNLIGHT_PROGRAM_VERSION);
        return 0;
    }
    std::fprintf(stderr, "tarnlight: unexpected argument '%s'\n\n%s", args[0].c_str(), kUsage);
    return 2;
}

}  // namespace app
