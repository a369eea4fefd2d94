#pragma once
// The boards of other sites for the window: the broker's, when this build has one. The build
// chooses the implementation (remote_source_*.cpp).

#include "discovery/remote_board.h"
#include "ui/window_settings.h"

#include <memory>
#include <string>

namespace app {

// The source of the broker the settings name; nothing, with why, when it cannot be used.
std::unique_ptr<discovery::RemoteBoardSource> CreateRemoteSource(const ui::BrokerSettings& settings,
                                                                 std::string& why);

}  // namespace app
