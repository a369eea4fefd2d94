#pragma once
// The boards of every site a broker carries, for the window: subscribes to every board's topic,
// decodes each message on the link's thread (counting those refused), and hands the boards to
// the user-interface thread in batches, waking it once per batch.

#include "broker/broker_link.h"
#include "discovery/heard_time.h"
#include "discovery/remote_board.h"

#include <memory>

namespace broker {

class BrokerBoards final : public discovery::RemoteBoardSource {
public:
    BrokerBoards(LinkOptions options, discovery::Clock clock = discovery::SystemClock());
    ~BrokerBoards() override;

    void Start(std::function<void()> changed) override;
    std::vector<discovery::RemoteBoard> TakeArrived() override;
    discovery::RemoteStatus Status() const override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<BrokerLink> link_;
};

}  // namespace broker
