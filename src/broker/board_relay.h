#pragma once
// What a relay publishes and when: a board newly listed at once, a board heard again when its
// message is older than a third of the expiry (so a board that keeps announcing never expires,
// and one that stops is gone from the broker within the expiry), and every board still within
// its expiry again after a reconnection. As in the window, the first board heard at an address
// keeps it: another board announcing that address is not published. A board whose message a
// subscriber would refuse (a host name that fails the rule, say) is not published either. It
// keeps its own small table rather than the window's device list, so the relay needs no
// toolkit. Knows no broker library: it hands messages to publish.

#include "broker/board_message.h"
#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace broker {

class BoardRelay {
public:
    // As many boards as the window lists; addresses beyond them are not published.
    static constexpr std::size_t kMaxBoards = 16384;

    using Publish = std::function<void(const std::string& topic, const std::string& payload,
                                       std::uint32_t expirySeconds)>;
    BoardRelay(std::string site, std::chrono::seconds expiry, Publish publish);

    // An announcement decoded into this record, heard now.
    void Heard(const discovery::DeviceRecord& record, discovery::HeardTime now);
    // After a (re)connection: every board heard within the expiry, with the expiry it has left.
    void Connected(discovery::HeardTime now);

private:
    struct Board {
        discovery::DeviceRecord record;
        discovery::HeardTime firstHeard;
        discovery::HeardTime lastHeard;
        discovery::HeardTime publishedAt;
        bool publishable = true;  // a subscriber would take its message
    };

    void PublishBoard(Board& board, discovery::HeardTime now);

    std::string site_;
    std::chrono::seconds expiry_;
    Publish publish_;
    std::unordered_map<std::uint32_t, Board> boards_;  // by address
};

}  // namespace broker
