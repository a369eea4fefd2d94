#pragma once
// Every setting the program keeps in the per-user store, in one table: its key, its type, its
// default and the section it lives in. Callers read and write a setting through this table and
// never name a file, group or registry key; where a section is kept is the store's backends'
// business (a key file and group on Linux, a registry key on Windows).
//
// The table sits in sessions, the lowest layer that reads a setting: sessions reads its own
// (the target user, the Remote Desktop hints) and ui and app above read the window's (size,
// silence threshold, remembered boards, broker) from the same table, while platform below
// knows only sections, never what is kept in them.

#include "platform/result.h"
#include "platform/settings_store.h"

#include <array>
#include <string>

namespace sessions {

// The sections settings live in, by meaning.
enum class SettingsSection {
    Login,                // this login's choices: volatile, gone when the user logs off
    Window,               // the main window's settings: kept
    RemoteDesktopServer,  // the Remote Desktop client's settings for one server: kept
};

enum class SettingType {
    Text,
    Seconds,     // a whole number of seconds
    Flag,        // "1" or "0"
    WindowSize,  // "width x height", "... maximised" after it
    ListColumns, // "w,w,w,w,w,w,w sort N", " descending" after it; no widths: "sort N"
};

struct Setting {
    const char* key;
    SettingType type;
    const char* defaultText;  // the value a missing one counts as, as stored; "": none
    SettingsSection section;
};

namespace settings {

inline constexpr Setting kTargetUser{"TargetUser", SettingType::Text, "Qel", SettingsSection::Login};
// The user name the Remote Desktop client proposes for a server.
inline constexpr Setting kUsernameHint{"UsernameHint", SettingType::Text, "",
                                       SettingsSection::RemoteDesktopServer};
// How long a board may stay quiet before it counts as silent; from 1 s to a week.
inline constexpr Setting kSilentAfter{"SilentAfterSeconds", SettingType::Seconds, "120",
                                      SettingsSection::Window};
// Whether known boards are remembered across runs.
inline constexpr Setting kRememberBoards{"RememberBoards", SettingType::Flag, "0",
                                         SettingsSection::Window};
// Whether boards going silent, coming back, appearing or conflicting are told as desktop
// notifications; and the MACs of the boards chosen for them, comma-separated (none: every board).
inline constexpr Setting kNotify{"Notify", SettingType::Flag, "0", SettingsSection::Window};
inline constexpr Setting kNotifyBoards{"NotifyBoards", SettingType::Text, "", SettingsSection::Window};
// None: the size the view picks for itself.
inline constexpr Setting kWindowSize{"WindowSize", SettingType::WindowSize, "", SettingsSection::Window};
// The list's column widths, if the user set them, and the column it is sorted by.
inline constexpr Setting kListColumns{"ListColumns", SettingType::ListColumns, "", SettingsSection::Window};
// The broker that carries the boards of other sites: its URL (none: no broker), the path of the
// file with its user name and password, and of its certificate authorities (none: the system's).
inline constexpr Setting kBroker{"Broker", SettingType::Text, "", SettingsSection::Window};
inline constexpr Setting kBrokerLogin{"BrokerLogin", SettingType::Text, "", SettingsSection::Window};
inline constexpr Setting kBrokerCaFile{"BrokerCaFile", SettingType::Text, "", SettingsSection::Window};

inline constexpr std::array kAll{kTargetUser, kUsernameHint, kSilentAfter,  kRememberBoards, kWindowSize,
                                 kListColumns, kBroker,       kBrokerLogin, kBrokerCaFile,  kNotify,
                                 kNotifyBoards};

}  // namespace settings

// The store's section; server names the Remote Desktop server (the host name exactly as the
// client is given it after "/v:") and is ignored for the other sections. Host names are ASCII,
// so one host in another letter case is the same section.
platform::StoreSection SectionOf(SettingsSection section, const std::string& server = {});

// The stored text; kNotFound when it is missing (the caller decides what its default means).
platform::Result<std::string> ReadSetting(const Setting& setting, const std::string& server = {});
platform::Status WriteSetting(const Setting& setting, const std::string& text,
                              const std::string& server = {});
platform::Status RemoveSetting(const Setting& setting, const std::string& server = {});

}  // namespace sessions
