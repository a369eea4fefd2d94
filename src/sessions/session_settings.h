#pragma once
// Every place in the per-user store that the sessions read or write, with its default. Each
// section also names its key in the Windows registry, where a Windows build keeps it.

#include "platform/settings_store.h"

#include <string>

namespace sessions {

// The default target user name: volatile, so it lasts until the user logs off.
inline const platform::StoreSection kTargetUserSection{
    platform::StoreLife::Volatile, "session", "Tarnlight", "SOFTWARE\\Orbeck\\Tarnlight"};
inline constexpr const char* kTargetUserValue = "TargetUser";
inline constexpr const char* kDefaultTargetUser = "Qel";

// The Remote Desktop client's per-server settings, one section per host name, exactly as the
// client is given it after "/v:". Host names are ASCII, so sections of one host in another
// letter case are the same section.
inline constexpr const char* kRdpServersRegistryKey =
    "SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\";
inline constexpr const char* kUsernameHintValue = "UsernameHint";

inline platform::StoreSection RdpServerSection(const std::string& host) {
    return {platform::StoreLife::Persistent, "remote-desktop-servers", host,
            kRdpServersRegistryKey + host};
}

}  // namespace sessions
