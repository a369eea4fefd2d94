#pragma once
// The main window's settings read as values: how long a board may stay quiet before it counts
// as silent, whether known boards are remembered across runs, the window's size and its list's
// columns, and the broker
// that carries the boards of other sites. Their keys and defaults are in the settings table
// (sessions/settings_table.h). A value that is missing or unreadable counts as its default; a
// value that cannot be stored is told, as the store's other failures are.

#include "sessions/outcome.h"
#include "ui/main_view.h"

#include <chrono>
#include <optional>
#include <set>
#include <string>

namespace ui {

// Where the boards of other sites come from; no URL: from nowhere.
struct BrokerSettings {
    std::string url;        // mqtt://host:port or mqtts://host:port
    std::string loginPath;  // the user name and password; empty: none
    std::string caPath;     // empty: the system's certificate authorities
};

// The table's default, as a duration.
std::chrono::seconds DefaultSilentAfter();
// From 1 s to a week; anything else is the default.
std::chrono::seconds ReadSilentAfter();
bool ReadRememberBoards();
sessions::Outcome WriteRememberBoards(bool remember);
bool ReadNotify();
sessions::Outcome WriteNotify(bool notify);
// The MACs of the boards chosen for notifications, as FormatMacText gives them.
std::set<std::string> ReadNotifyBoards();
sessions::Outcome WriteNotifyBoards(const std::set<std::string>& macs);
std::optional<WindowSize> ReadWindowSize();
sessions::Outcome WriteWindowSize(const WindowSize& size);
std::optional<ListColumns> ReadListColumns();
sessions::Outcome WriteListColumns(const ListColumns& columns);
BrokerSettings ReadBrokerSettings();

}  // namespace ui
