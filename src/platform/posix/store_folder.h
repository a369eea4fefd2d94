#pragma once
// The folder of one life of the per-user store: "tarnlight" under $XDG_RUNTIME_DIR
// (volatile; when unset, the private /tmp/runtime-<user> that Qt falls back to as well) or
// under $XDG_CONFIG_HOME (persistent; default ~/.config). The folder is held open, and its
// files are reached relative to it: a symlink in the folder's place is refused (ENOTDIR),
// never followed. Roots are read from the environment at every open.

#include "platform/posix/unique_fd.h"
#include "platform/result.h"
#include "platform/settings_store.h"

#include <string>

namespace platform {

// With create, missing folders are made (0700); without, a missing folder is kNotFound.
Result<UniqueFd> OpenStoreFolder(StoreLife life, bool create);
// The folder's path as OpenStoreFolder would look for it, for messages; nothing is checked.
std::string StoreFolderPath(StoreLife life);

}  // namespace platform
