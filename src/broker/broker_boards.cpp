#include "broker/broker_boards.h"

#include "broker/board_message.h"
#include "platform/ui_thread.h"

#include <mutex>
#include <utility>

namespace broker {

namespace {

// Without an expiry of its own, a board is silent after this long unless heard again.
constexpr std::chrono::seconds kDefaultExpiry{300};

}  // namespace

struct BrokerBoards::Shared {
    discovery::Clock clock;
    std::function<void()> changed;  // set before the link starts; used on the UI thread only

    std::mutex mutex;  // guards what follows, written on the link's thread
    std::vector<discovery::RemoteBoard> arrived;
    discovery::RemoteStatus status{discovery::RemoteStatus::State::Connecting, {}, 0};
    bool posted = false;  // a wake-up is on its way to the UI thread

    // Under the lock: wakes the UI thread unless a wake-up is on its way already.
    void WakeLocked(const std::shared_ptr<Shared>& self) {
        if (posted) return;
        posted = true;
        platform::PostToUiThread([weak = std::weak_ptr<Shared>(self)] {
            const std::shared_ptr<Shared> shared = weak.lock();
            if (!shared) return;  // the boards are gone
            {
                std::lock_guard lock(shared->mutex);
                shared->posted = false;
            }
            if (shared->changed) shared->changed();
        });
    }
};

BrokerBoards::BrokerBoards(LinkOptions options, discovery::Clock clock) : shared_(std::make_shared<Shared>()) {
    shared_->clock = std::move(clock);
    const std::weak_ptr<Shared> weak = shared_;
    LinkEvents events;
    events.state = [weak](LinkState state, const std::string& why) {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared) return;
        std::lock_guard lock(shared->mutex);
        using State = discovery::RemoteStatus::State;
        switch (state) {
        case LinkState::Connected: shared->status.state = State::Connected; shared->status.why.clear(); break;
        case LinkState::Down: shared->status.state = State::Down; shared->status.why = why; break;
        case LinkState::Connecting:
            // Between tries the reason of the last loss stays what the status line shows.
            if (shared->status.state == State::Down) return;
            shared->status.state = State::Connecting;
            break;
        }
        shared->WakeLocked(shared);
    };
    events.message = [weak](std::string_view topic, std::string_view payload, std::optional<std::uint32_t> expiry) {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared) return;
        std::string why;
        std::optional<BoardMessage> message = DecodeBoardMessage(topic, payload, why);
        std::lock_guard lock(shared->mutex);
        if (!message) {
            ++shared->status.dropped;
        } else {
            discovery::RemoteBoard board;
            board.site = std::move(message->site);
            board.key = std::string(topic.substr(topic.rfind('/') + 1));
            board.record = message->record;
            board.firstHeard = message->firstHeard;
            board.lastHeard = message->lastHeard;
            board.expiresAt = shared->clock() + (expiry ? std::chrono::seconds(*expiry) : kDefaultExpiry);
            shared->arrived.push_back(std::move(board));
        }
        shared->WakeLocked(shared);
    };
    link_ = std::make_unique<BrokerLink>(std::move(options), std::move(events));
}

BrokerBoards::~BrokerBoards() {
    link_.reset();  // no more messages from here on
}

void BrokerBoards::Start(std::function<void()> changed) {
    shared_->changed = std::move(changed);
    std::string why;
    if (!link_->Start(why)) {
        std::lock_guard lock(shared_->mutex);
        shared_->status.state = discovery::RemoteStatus::State::Down;
        shared_->status.why = why;
        shared_->WakeLocked(shared_);
        return;
    }
    link_->Subscribe(std::string(kAllBoardsTopic));
}

std::vector<discovery::RemoteBoard> BrokerBoards::TakeArrived() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->arrived, {});
}

discovery::RemoteStatus BrokerBoards::Status() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->status;
}

}  // namespace broker
