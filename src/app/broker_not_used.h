#pragma once
// A broker is set but cannot be used: no boards, and a status that says why, so the window's
// status line tells the user.

#include "discovery/remote_board.h"

#include <string>
#include <utility>

namespace app {

class BrokerNotUsed final : public discovery::RemoteBoardSource {
public:
    explicit BrokerNotUsed(std::string why) : why_(std::move(why)) {}
    void Start(std::function<void()>) override {}
    std::vector<discovery::RemoteBoard> TakeArrived() override { return {}; }
    discovery::RemoteStatus Status() const override {
        return {discovery::RemoteStatus::State::Off, why_, 0};
    }

private:
    std::string why_;
};

}  // namespace app
