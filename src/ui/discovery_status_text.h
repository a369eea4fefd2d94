#pragma once
// The main window's status line: what discovery is doing, in one short line.

#include "discovery/discovery_status.h"

#include <string>

namespace ui {

// listed: the boards in the list; full: the list takes no more.
std::string DiscoveryStatusText(const discovery::DiscoveryStatus& status, int listed, bool full);

}  // namespace ui
