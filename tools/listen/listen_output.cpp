/*
 * Sends each datagram down one of two paths, chosen by the watch option. In a plain listing
 * newBoards_ lets through the first datagram of an address; when watching, Take feeds watch_ and
 * ReportSilence polls it, both printing through Report.
 */
#include "listen_output.h"

#include "board_line.h"

#include "discovery/announcement.h"

#include <algorithm>
#include <chrono>
#include <utility>

ListenOutput::ListenOutput(const ListenOptions& options, Printer print)
    : options_(options),
      print_(std::move(print)),
      filter_(options.filter),
      watch_(std::chrono::milliseconds(options.silentAfterMs)) {}

void ListenOutput::Take(const std::uint8_t* datagram, int length, std::uint32_t senderAddress) {
    if (!options_.watch) {
        const auto record = newBoards_.Take(datagram, length, senderAddress);
        if (record && filter_.Matches(*record)) print_(options_.json ? JsonLine(*record) : ColumnsLine(*record));
        return;
    }
    const std::uint32_t address = discovery::DecodeAnnouncementAddress(datagram, length, senderAddress);
    if (const auto report = watch_.Hear(discovery::DecodeAnnouncement(datagram, length, address), Now()))
        Report(*report);
}

int ListenOutput::ReportSilence() {
    if (!options_.watch) return -1;
    for (const WatchReport& report : watch_.GoneSilent(Now())) Report(report);
    const auto next = watch_.NextSilence();
    if (!next) return -1;
    // Silent only once longer than the threshold has passed: wake just after it.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Now()) + std::chrono::milliseconds(1);
    // A silence due in 2.3 ms gives 3 + 1 = 4; an overdue one gives 1, since a negative result
    // would mean no limit to the caller. The cap of an hour keeps the cast within int.
    return static_cast<int>(std::clamp<long long>(wait.count(), 1, 60LL * 60 * 1000));
}

discovery::HeardTime ListenOutput::Now() { return std::chrono::system_clock::now(); }

// Filtering comes after watch_, which therefore tracks rejected boards too.
void ListenOutput::Report(const WatchReport& report) {
    if (filter_.Matches(report.record)) print_(WatchLine(report));
}
