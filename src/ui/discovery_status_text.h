#pragma once
// The main window's status line: what discovery is doing, in one short line.

#include "discovery/discovery_status.h"
#include "discovery/remote_board.h"

#include <string>

namespace ui {

struct BoardCount {
    int listed = 0;
    int shown = 0;          // of those, passing the filter
    bool filtered = false;  // a filter is set
    int conflicts = 0;      // rows marked with a conflict
    int silent = 0;         // heard this run, silent since
    int remembered = 0;     // remembered from an earlier run, not heard in this one yet
};

// The broker's part of the line.
struct BrokerCount {
    discovery::RemoteStatus status;  // Off without a reason: no broker, nothing said
    int sites = 0;                   // sites with boards heard lately (not silent)
    bool InUse() const { return status.state != discovery::RemoteStatus::State::Off; }
};

// full: the list takes no more.
std::string DiscoveryStatusText(const discovery::DiscoveryStatus& status, const BoardCount& count,
                                bool full, const BrokerCount& broker = {});

}  // namespace ui
