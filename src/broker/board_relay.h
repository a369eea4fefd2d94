#pragma once
// What a relay publishes and when: a board newly listed at once, a board heard again when its
// message is older than a third of the expiry (so a board that keeps announcing never expires,
// and one that stops is gone from the broker within the expiry), and every board still within
// its expiry again after a reconnection. Knows no broker library: it hands messages to publish.

#include "broker/board_message.h"
#include "discovery/board_id.h"
#include "discovery/device_list.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace broker {

class BoardRelay {
public:
    using Publish = std::function<void(const std::string& topic, const std::string& payload,
                                       std::uint32_t expirySeconds)>;
    BoardRelay(std::string site, std::chrono::seconds expiry, Publish publish);

    // An announcement's effect on the relay's list (listed, heard again, claimed, ignored).
    void Heard(const discovery::DeviceList& boards, const discovery::Heard& heard,
               discovery::HeardTime now);
    // After a (re)connection.
    void Connected(const discovery::DeviceList& boards, discovery::HeardTime now);

private:
    void PublishBoard(const discovery::ListedBoard& board, discovery::BoardId id,
                      discovery::HeardTime now);

    std::string site_;
    std::chrono::seconds expiry_;
    Publish publish_;
    std::unordered_map<std::uint64_t, discovery::HeardTime> publishedAt_;  // by board serial
};

}  // namespace broker
