/*
 * Times the decoding of a single announcement, built once before the timed loop so that only the
 * two decode calls are measured.
 */
#include "announcement_builder.h"
#include "discovery/announcement.h"

#include <benchmark/benchmark.h>

namespace {

// What the listener does for every datagram: the address, then the record.
void BM_DecodeAnnouncement(benchmark::State& state) {
    AnnouncementFields f;
    f.deviceName = "Simulated board";
    f.deviceInfo = "ARM64";
    f.ident = "board-0042";
    f.mac = {0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    f.addressText = "192.168.10.7";
    // Also passed to both decoders, so the built datagram must hold at least this many bytes.
    f.length = static_cast<int>(state.range(0));
    const auto datagram = BuildAnnouncement(f);
    for (auto _ : state) {
        const std::uint32_t address = discovery::DecodeAnnouncementAddress(datagram.data(), f.length, 0x0A010132);
        auto record = discovery::DecodeAnnouncement(datagram.data(), f.length, address);
        // Nothing else reads the record; without this the compiler could drop the decoding.
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_DecodeAnnouncement)->Arg(216)->Arg(2048);

}  // namespace
