// tarnlight-announce: a board simulator that sends announcement datagrams.

#include "announce_options.h"

#include "platform/datagram_sender.h"
#include "platform/error_codes.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

int Fail(const std::string& what, int error) {
    std::fprintf(stderr, "tarnlight-announce: %s: %s\n", what.c_str(),
                 platform::errors::Describe(error).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    AnnounceOptions options;
    // Set before parsing, so that an option given on the command line can replace them.
    options.fields.deviceName = "Simulated board";
    options.fields.deviceInfo = "ARM64";
    options.fields.ident = "simboard";
    options.fields.mac = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
    std::string error;
    // Status 2 stands for arguments that cannot be used, a name that does not resolve included;
    // failures of the socket go through Fail and end with 1.
    if (!ParseAnnounceOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tarnlight-announce: %s\n\n%s", error.c_str(), AnnounceUsage());
        return 2;
    }
    // Answered before any name is looked up, so neither help nor version depends on the host
    // given.
    if (options.help) {
        std::fputs(AnnounceUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("tarnlight-announce " TARNLIGHT_PROGRAM_VERSION);
        return 0;
    }
    const platform::Result<std::uint32_t> target = platform::ResolveIPv4(options.host);
    if (!target) {
        std::fprintf(stderr, "tarnlight-announce: unknown host '%s'\n", options.host.c_str());
        return 2;
    }
    // Zero stands for no address given, which leaves the choice to the system; an address that was
    // given must resolve.
    const platform::Result<std::uint32_t> from =
        options.from.empty() ? platform::Result<std::uint32_t>(0) : platform::ResolveIPv4(options.from);
    if (!from) {
        std::fprintf(stderr, "tarnlight-announce: unknown address '%s'\n", options.from.c_str());
        return 2;
    }
    // Built once, as each pass of the loop sends the same bytes.
    const std::vector<std::uint8_t> datagram = BuildAnnouncement(options.fields);
    platform::DatagramSender sender;
    for (long k = 0; k < options.count; ++k) {
        if (k == 0 || options.varySource) {
            const platform::Status opened =
                sender.Open(*from + (options.varySource ? static_cast<std::uint32_t>(k) : 0));
            if (!opened)
                return Fail(options.from.empty() ? std::string("cannot open a socket")
                                                 : "cannot send from " + options.from,
                            opened.error());
        }
        const platform::Status sent =
            sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), *target, options.port);
        if (!sent) return Fail("sending to " + options.host + " failed", sent.error());
        // No pause follows the last datagram: a count of 3 at 100 ms sleeps twice.
        if (options.intervalMs > 0 && k + 1 < options.count)
            std::this_thread::sleep_for(std::chrono::milliseconds(options.intervalMs));
    }
    return 0;
}
