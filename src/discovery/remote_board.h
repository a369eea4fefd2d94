#pragma once
// Boards of other networks, as a broker carries them: each under its site and its key there
// (MAC or address), replaced by each newer message, silent once its message expires. They
// reach the device list beside the boards heard here, but claim no address of this network
// and join no MAC group: their addresses are those of their own networks.

#include "discovery/device_record.h"
#include "discovery/heard_time.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace discovery {

struct RemoteBoard {
    std::string site;
    std::string key;  // the topic's last level: unique within the site
    DeviceRecord record{};
    HeardTime firstHeard{};  // as the relay heard it
    HeardTime lastHeard{};
    HeardTime expiresAt{};  // after this (local clock) the board is silent
};

// How the broker is doing, for the status line.
struct RemoteStatus {
    enum class State { Off, Connecting, Connected, Down } state = State::Off;
    std::string why;      // Down: the reason; Off: why the broker is not used, if it is set
    int dropped = 0;      // messages refused as not well-formed, since the start
};

// Where remote boards come from. The application's is the broker (broker/broker_boards.h);
// tests give their own.
class RemoteBoardSource {
public:
    virtual ~RemoteBoardSource() = default;
    // changed runs on the user-interface thread whenever boards or the status changed.
    virtual void Start(std::function<void()> changed) = 0;
    // The boards that arrived since the last call, in order of arrival.
    virtual std::vector<RemoteBoard> TakeArrived() = 0;
    virtual RemoteStatus Status() const = 0;
};

}  // namespace discovery
