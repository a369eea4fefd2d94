#pragma once
// The main window's status line: what discovery is doing, in one short line.

#include "discovery/discovery_status.h"

#include <string>

namespace ui {

struct BoardCount {
    int listed = 0;
    int shown = 0;          // of those, passing the filter
    bool filtered = false;  // a filter is set
    int conflicts = 0;      // rows marked with a conflict
};

// full: the list takes no more.
std::string DiscoveryStatusText(const discovery::DiscoveryStatus& status, const BoardCount& count,
                                bool full);

}  // namespace ui
