#pragma once
// What tarnlight-listen --watch reports: each board when it is first heard, when it goes
// silent (not heard for longer than the threshold), and when it is heard again after that.
// The first announcement of an address decides its record, as in the window. It neither
// receives nor prints, and takes the time from its caller.

#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <chrono>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

enum class WatchEvent { Heard, Back, Silent };

struct WatchReport {
    WatchEvent event = WatchEvent::Heard;
    discovery::HeardTime time{};  // when it happened
    discovery::DeviceRecord record{};
    discovery::HeardTime firstHeard{};
    discovery::HeardTime lastHeard{};
};

class BoardWatch {
public:
    // As many boards as the window lists; addresses beyond them are not watched.
    static constexpr std::size_t kMaxBoards = 16384;

    explicit BoardWatch(std::chrono::milliseconds silentAfter) : silentAfter_(silentAfter) {}

    // An announcement decoded into this record, heard now: a report for a board first heard,
    // or for a silent board heard again; nothing for any other.
    std::optional<WatchReport> Hear(const discovery::DeviceRecord& record, discovery::HeardTime now);
    // The boards that went silent by now and were not reported yet, heard longest ago first.
    std::vector<WatchReport> GoneSilent(discovery::HeardTime now);
    // When the next board goes silent, if a board is still heard.
    std::optional<discovery::HeardTime> NextSilence() const;

private:
    struct Board {
        discovery::DeviceRecord record;
        discovery::HeardTime firstHeard;
        discovery::HeardTime lastHeard;
        bool silent = false;
        std::list<std::uint32_t>::iterator inHeardOrder;  // only while not silent
    };

    WatchReport ReportOf(WatchEvent event, const Board& board, discovery::HeardTime now) const;

    std::chrono::milliseconds silentAfter_;
    std::unordered_map<std::uint32_t, Board> boards_;  // by address
    std::list<std::uint32_t> heardOrder_;              // boards not silent, heard longest ago first
};
