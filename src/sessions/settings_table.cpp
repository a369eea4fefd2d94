#include "sessions/settings_table.h"

#include <algorithm>

namespace sessions {

namespace {

// Host names are ASCII case-insensitive: one spelling of a server's section, as ever.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
    return text;
}

}  // namespace

// The files and groups are the names the store has always used, so existing users' files keep
// being read; the Windows backend finds the same sections at their registry keys.
platform::StoreSection SectionOf(SettingsSection section, const std::string& server) {
    switch (section) {
    case SettingsSection::Login:
        return {platform::StoreLife::Volatile, "session", "Tarnlight"};
    case SettingsSection::Window:
        return {platform::StoreLife::Persistent, "settings", "Tarnlight"};
    case SettingsSection::RemoteDesktopServer:
        return {platform::StoreLife::Persistent, "remote-desktop-servers", Lowered(server)};
    }
    return {};
}

platform::Result<std::string> ReadSetting(const Setting& setting, const std::string& server) {
    return platform::ReadStoreText(SectionOf(setting.section, server), setting.key);
}

platform::Status WriteSetting(const Setting& setting, const std::string& text, const std::string& server) {
    return platform::WriteStoreText(SectionOf(setting.section, server), setting.key, text);
}

platform::Status RemoveSetting(const Setting& setting, const std::string& server) {
    return platform::RemoveStoreValue(SectionOf(setting.section, server), setting.key);
}

}  // namespace sessions
