#pragma once
// Every place in the per-user store that the sessions read or write, with its default.

// The default target user name: a volatile value, so it lasts until the user logs off.
inline constexpr const char* kTarnlightKey = "SOFTWARE\\Orbeck\\Tarnlight";
inline constexpr const char* kTargetUserValue = "TargetUser";
inline constexpr const char* kDefaultTargetUser = "Qel";

// The Remote Desktop client's per-server settings: the key path is this prefix followed by
// the host name, exactly as the client is given it after "/v:".
inline constexpr const char* kRdpServersKeyPrefix =
    "SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\";
inline constexpr const char* kUsernameHintValue = "UsernameHint";
