#pragma once
// The files of one store folder, reached relative to the open folder. Reading opens only a
// regular file and never waits: a FIFO, device or symlink in a file's place is refused
// (EINVAL or ELOOP). A replacement goes to a temporary of our own naming beside the file
// ("<file>.tmp-<pid>-<random>"), is synced, renamed over the file, and the folder is synced,
// so a reader sees the whole old file or the whole new one. Writers of one folder take turns
// through a lock on the folder; readers take no lock.

#include "platform/posix/unique_fd.h"
#include "platform/result.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

// The file's bytes; kNotFound when it does not exist, EFBIG when it is larger than maxSize.
Result<std::string> ReadStoreFile(int folder, const std::string& name,
                                  std::size_t maxSize = std::size_t{1} << 20);
// Replaces the file's bytes atomically; the old file stays whole when anything fails. The new
// file is made with mode (less the umask; exactly mode when exactMode).
Status ReplaceStoreFile(int folder, const std::string& name, const std::string& contents,
                        mode_t mode = 0600, bool exactMode = false);
// Removes the file (a symlink in its place goes itself, never what it points to).
Status RemoveStoreFile(int folder, const std::string& name);
// Removes temporaries of our naming that a writer left: those whose process is gone and
// those older than maxAge. Anything else in the folder stays.
void RemoveStaleTemporaries(int folder, std::chrono::seconds maxAge = std::chrono::seconds(60));

// Holds the folder's writer lock while it lives; waits for another writer to finish first.
Result<UniqueFd> LockStoreFolder(int folder);

}  // namespace platform
