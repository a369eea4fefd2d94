#include "broker/board_relay.h"

#include <algorithm>

namespace broker {

BoardRelay::BoardRelay(std::string site, std::chrono::seconds expiry, Publish publish)
    : site_(std::move(site)), expiry_(expiry), publish_(std::move(publish)) {}

void BoardRelay::Heard(const discovery::DeviceRecord& record, discovery::HeardTime now) {
    const auto found = boards_.find(record.ipAddress);
    if (found == boards_.end()) {
        if (boards_.size() >= kMaxBoards) return;
        Board& board = boards_.emplace(record.ipAddress, Board{record, now, now, {}, true}).first->second;
        PublishBoard(board, now);
        return;
    }
    Board& board = found->second;
    if (!discovery::SameBoard(board.record, record)) return;  // the address is another board's
    // A new host name is told at once: the other sites would list the old one until then.
    const bool renamed = discovery::Renamed(board.record, record);
    if (renamed) {
        board.record = record;
        board.publishable = true;  // its new name is checked as it is published
    }
    board.lastHeard = now;
    if (renamed || now - board.publishedAt >= expiry_ / 3) PublishBoard(board, now);
}

void BoardRelay::Connected(discovery::HeardTime now) {
    for (auto& [address, board] : boards_) {
        if (!board.publishable || now - board.lastHeard >= expiry_) continue;
        // The message ends when it would have, had the connection not been lost.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(board.lastHeard + expiry_ - now);
        const BoardMessage message{site_, board.record, board.firstHeard, board.lastHeard};
        // Less than a second left is cut to 0 by the cast, so it is raised to 1.
        publish_(BoardTopic(site_, board.record), EncodeBoardMessage(message),
                 static_cast<std::uint32_t>(std::max<std::int64_t>(1, left.count())));
        board.publishedAt = now;
    }
}

void BoardRelay::PublishBoard(Board& board, discovery::HeardTime now) {
    if (!board.publishable) return;
    const BoardMessage message{site_, board.record, board.firstHeard, board.lastHeard};
    const std::string topic = BoardTopic(site_, board.record);
    const std::string payload = EncodeBoardMessage(message);
    std::string why;
    // The relay puts its own message through the subscriber's decoder. A refusal is remembered for
    // good, which spares encoding it again at every later announcement.
    if (!DecodeBoardMessage(topic, payload, why)) {
        board.publishable = false;
        return;
    }
    publish_(topic, payload, static_cast<std::uint32_t>(expiry_.count()));
    board.publishedAt = now;
}

}  // namespace broker
