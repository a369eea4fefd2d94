/*
 * Answers a lone help or version request at once, and otherwise reads the broker's URL into the
 * caller's options. The loop stops at the first argument it cannot take, so after a usage error
 * the options may already hold an earlier --broker value; they count only when nothing is
 * returned.
 */
#include "app/command_line.h"

#include <cstdio>

namespace app {

namespace {

constexpr const char* kUsage =
    "Usage: tarnlight [--broker URL] | --help | --version\n"
    "Lists the embedded boards that announce themselves by UDP datagram to port 4242 and opens\n"
    "sessions to them. The firewall must let UDP port 4242 in.\n"
    "  --broker URL  also list the boards of every site this MQTT broker carries\n"
    "                (mqtt://host:port or mqtts://host:port); wins over the Broker setting\n"
    "tarnlight-listen prints the same list for scripts, and relays it to a broker.\n";

int UsageError(const std::string& complaint) {
    std::fprintf(stderr, "tarnlight: %s\n\n%s", complaint.c_str(), kUsage);
    return 2;
}

}  // namespace

std::optional<int> AnswerCommandLine(const std::vector<std::string>& args, Options& options) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("tarnlight " TARNLIGHT_PROGRAM_VERSION);
        return 0;
    }
    // A help or version flag beside other arguments ends here as a usage error. When --broker is
    // repeated, the last value wins.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> url;
        // The increment consumes the value, so the loop's own step moves on to the argument after
        // it.
        if (arg == "--broker" && i + 1 < args.size()) url = args[++i];
        else if (arg.starts_with("--broker=")) url = arg.substr(9);
        else if (arg == "--broker") return UsageError("--broker needs a value");
        else return UsageError("unexpected argument '" + arg + "'");
        if (url->empty()) return UsageError("--broker needs a value");
        options.broker = *url;
    }
    return std::nullopt;
}

}  // namespace app
