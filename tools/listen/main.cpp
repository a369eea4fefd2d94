// tarnlight-listen: lists the boards that announce themselves, for scripts and terminals.

#include "board_line.h"
#include "board_publisher.h"
#include "listen_options.h"
#include "listen_output.h"

#include "discovery/announcement.h"
#include "platform/datagram_receiver.h"
#include "platform/error_codes.h"
#include "platform/stop_signals.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);  // a script reading the pipe sees each board as it is heard
}

// Milliseconds left before the deadline (at least 0), or -1 when there is none.
int MillisecondsLeft(const ListenOptions& options, Clock::time_point deadline) {
    if (options.timeoutMs < 0) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

int CannotListen(std::uint16_t port, int error) {
    if (error == platform::errors::kAddressInUse)
        std::fprintf(stderr,
                     "tarnlight-listen: UDP port %u is in use by another program (is Tarnlight "
                     "running?); only one program at a time can listen for the boards\n",
                     static_cast<unsigned>(port));
    else
        std::fprintf(stderr, "tarnlight-listen: cannot listen on UDP port %u: %s\n",
                     static_cast<unsigned>(port), platform::errors::Describe(error).c_str());
    return 1;
}

// The shorter of two waits in milliseconds, where -1 is no limit.
int ShorterWait(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

void Complain(const std::string& line) {
    const std::string text = "tarnlight-listen: " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);  // one call: lines from two threads stay whole
}

// Prints each board as it is heard, and hands it to the publisher if there is one, until the
// time runs out or a stop signal comes; the exit status.
int ListenForBoards(platform::DatagramReceiver& receiver, const ListenOptions& options,
                    BoardPublisher* publisher) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);
    ListenOutput output(options, Print);
    std::uint8_t buffer[discovery::kAnnouncementBufferSize];
    while (!platform::StopRequested()) {
        const int left = MillisecondsLeft(options, deadline);
        if (left == 0) break;  // also while boards keep announcing themselves
        const int silence = output.ReportSilence();
        const platform::WaitResult waited = receiver.Wait(ShorterWait(left, silence));
        if (waited == platform::WaitResult::TimedOut) continue;  // the deadline or a silence
        if (waited == platform::WaitResult::Interrupted) continue;
        const platform::Result<platform::ReceivedDatagram> received =
            receiver.ReceiveFrom(buffer, sizeof buffer);
        if (received.error() == platform::errors::kWouldBlock) continue;
        if (received.error() == platform::errors::kMessageTooLong) {
            // The dialog stops listening here; a listing for scripts goes on with the next one.
            std::fprintf(stderr, "tarnlight-listen: ignored a datagram longer than %d bytes\n",
                         discovery::kAnnouncementBufferSize);
            continue;
        }
        if (!received) {
            std::fprintf(stderr, "tarnlight-listen: receiving failed: %s\n",
                         platform::errors::Describe(received.error()).c_str());
            return 1;
        }
        if (received->length == 0) continue;  // an empty datagram announces nothing
        output.Take(buffer, received->length, received->sender);
        if (publisher) {
            const std::uint32_t address =
                discovery::DecodeAnnouncementAddress(buffer, received->length, received->sender);
            publisher->Heard(discovery::DecodeAnnouncement(buffer, received->length, address),
                             std::chrono::system_clock::now());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ListenOptions options;
    std::string error;
    if (!ParseListenOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tarnlight-listen: %s\n\n%s", error.c_str(), ListenUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(ListenUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("tarnlight-listen " TARNLIGHT_PROGRAM_VERSION);
        return 0;
    }

    std::unique_ptr<BoardPublisher> publisher;
    if (!options.publishUrl.empty()) {
        publisher = BoardPublisher::Make(options, Complain, error);
        if (!publisher) {
            std::fprintf(stderr, "tarnlight-listen: %s\n", error.c_str());
            return 2;
        }
    }

    platform::DatagramReceiver receiver;
    if (const platform::Status opened = receiver.Open(options.port); !opened)
        return CannotListen(options.port, opened.error());
    if (const platform::Status held = platform::HoldStopSignals(); !held) {
        std::fprintf(stderr, "tarnlight-listen: cannot take over SIGINT and SIGTERM: %s\n",
                     platform::errors::Describe(held.error()).c_str());
        return 1;
    }
    if (!options.json && !options.watch) Print(ColumnsHeading());
    return ListenForBoards(receiver, options, publisher.get());
}
