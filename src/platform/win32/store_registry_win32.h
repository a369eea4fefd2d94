#pragma once
// Where the Windows store keeps a section: the key below the current user's hive. The keys of
// the program's own files are the names the Windows build has always used (and the Remote
// Desktop client's own key for its servers), so existing users' values keep being found.

#include "platform/settings_store.h"

#include <string>

namespace platform {

std::string RegistryKeyOf(const StoreSection& section);

}  // namespace platform
