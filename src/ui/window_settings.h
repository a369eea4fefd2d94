#pragma once
// The main window's settings in the per-user store, each with its default: how long a board
// may stay quiet before it counts as silent, whether known boards are remembered across runs,
// the window's size, and the broker that carries the boards of other sites. A value that is
// missing or unreadable counts as its default.

#include "platform/settings_store.h"
#include "ui/main_view.h"

#include <chrono>
#include <optional>
#include <string>

namespace ui {

inline const platform::StoreSection kWindowSettingsSection{
    platform::StoreLife::Persistent, "settings", "Tarnlight", "SOFTWARE\\Orbeck\\Tarnlight\\Settings"};
inline constexpr const char* kSilentAfterValue = "SilentAfterSeconds";
inline constexpr const char* kRememberBoardsValue = "RememberBoards";
inline constexpr const char* kWindowSizeValue = "WindowSize";  // "width x height", "maximised"
inline constexpr const char* kBrokerValue = "Broker";              // its URL; empty: none
inline constexpr const char* kBrokerLoginValue = "BrokerLogin";    // path of the login file
inline constexpr const char* kBrokerCaFileValue = "BrokerCaFile";  // path of the CA file
inline constexpr std::chrono::seconds kDefaultSilentAfter{120};

// Where the boards of other sites come from; no URL: from nowhere.
struct BrokerSettings {
    std::string url;        // mqtt://host:port or mqtts://host:port
    std::string loginPath;  // the user name and password; empty: none
    std::string caPath;     // empty: the system's certificate authorities
};

// From 1 s to a week; anything else is the default.
std::chrono::seconds ReadSilentAfter();
bool ReadRememberBoards();
void WriteRememberBoards(bool remember);
std::optional<WindowSize> ReadWindowSize();
void WriteWindowSize(const WindowSize& size);
BrokerSettings ReadBrokerSettings();

}  // namespace ui
