#pragma once
// The main window's settings in the per-user store, each with its default: how long a board
// may stay quiet before it counts as silent, whether known boards are remembered across runs,
// and the window's size. A value that is missing or unreadable counts as its default.

#include "platform/settings_store.h"
#include "ui/main_view.h"

#include <chrono>
#include <optional>

namespace ui {

inline const platform::StoreSection kWindowSettingsSection{
    platform::StoreLife::Persistent, "settings", "Tarnlight", "SOFTWARE\\Orbeck\\Tarnlight\\Settings"};
inline constexpr const char* kSilentAfterValue = "SilentAfterSeconds";
inline constexpr const char* kRememberBoardsValue = "RememberBoards";
inline constexpr const char* kWindowSizeValue = "WindowSize";  // "width x height", "maximised"
inline constexpr std::chrono::seconds kDefaultSilentAfter{120};

// From 1 s to a week; anything else is the default.
std::chrono::seconds ReadSilentAfter();
bool ReadRememberBoards();
void WriteRememberBoards(bool remember);
std::optional<WindowSize> ReadWindowSize();
void WriteWindowSize(const WindowSize& size);

}  // namespace ui
