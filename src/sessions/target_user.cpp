#include "sessions/target_user.h"

#include "platform/dialog_box.h"
#include "platform/last_error.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "sessions/console_launch.h"
#include "sessions/session_settings.h"
#include "sessions/user_name_dialog.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The stored text value, or nothing when the key or value is missing, unreadable or of
// another type than a text.
std::optional<std::string> QueryStoredName(platform::HKEY key) {
    std::uint32_t type = platform::REG_NONE;
    std::uint32_t size = 0;
    if (platform::RegQueryValueEx(key, kTargetUserValue, &type, nullptr, &size) !=
        platform::ERROR_SUCCESS)
        return std::nullopt;
    if (type != platform::REG_SZ && type != platform::REG_EXPAND_SZ) return std::nullopt;

    // One spare byte keeps data() non-null for an empty value; only `size` bytes are offered.
    std::vector<std::uint8_t> data(size + 1);
    if (platform::RegQueryValueEx(key, kTargetUserValue, &type, data.data(), &size) !=
        platform::ERROR_SUCCESS)
        return std::nullopt;

    // Up to the first zero byte, or every delivered byte when there is none. An expandable
    // text is taken literally.
    std::string name;
    for (std::uint32_t i = 0; i < size && data[i] != 0; ++i)
        name.push_back(static_cast<char>(data[i]));
    return name;
}

std::string RepairTargetUser() {
    StoreTargetUser(kDefaultTargetUser);
    return kDefaultTargetUser;
}

}  // namespace

std::string ReadTargetUser() {
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyEx(kTarnlightKey, platform::KEY_READ, &key) != platform::ERROR_SUCCESS)
        return RepairTargetUser();
    std::optional<std::string> name = QueryStoredName(key);
    platform::RegCloseKey(key);
    if (!name || name->empty()) return RepairTargetUser();
    return *name;
}

void StoreTargetUser(const std::string& name) {
    const std::string value = name.empty() ? std::string(kDefaultTargetUser) : name;
    platform::HKEY key = nullptr;
    if (platform::RegCreateKeyEx(kTarnlightKey, platform::REG_OPTION_VOLATILE,
                                 platform::KEY_SET_VALUE, &key) != platform::ERROR_SUCCESS) {
        const int error = platform::GetLastError();
        platform::ShowMessage(ComposeMessage("Username could not be stored to registry! %s Error: %d",
                                             value.c_str(), error));
        return;
    }
    // A failed write into an opened key is not reported: the previous value stays.
    platform::RegSetValueEx(key, kTargetUserValue, platform::REG_SZ,
                            reinterpret_cast<const std::uint8_t*>(value.c_str()),
                            static_cast<std::uint32_t>(value.size() + 1));
    platform::RegCloseKey(key);
}

void OnTargetUsername() {
    // The dialog stores a confirmed name itself, the moment OK is pressed.
    RunUserNameDialog();
}
