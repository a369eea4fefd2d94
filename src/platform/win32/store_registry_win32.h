#pragma once
// Where the Windows store keeps a section: the key below the current user's hive. The keys of
// the program's own files are the names the Windows build has always used (and the Remote
// Desktop client's own key for its servers), so existing users' values keep being found.

#include "platform/settings_store.h"

#include <string>

namespace platform {

std::string RegistryKeyOf(const StoreSection& section);

// Where older builds kept the section, still read while its values are not at RegistryKeyOf;
// empty for a section that never moved.
std::string OldRegistryKeyOf(const StoreSection& section);

}  // namespace platform
