#pragma once
// The files of one store folder, reached relative to the open folder. Reading opens only a
// regular file and never waits: a FIFO, device or symlink in a file's place is refused
// (EINVAL or ELOOP). A replacement goes to a temporary of our own naming beside the file
// ("<file>.tmp-<pid>-<random>"), is synced, renamed over the file, and the folder is synced,
// so a reader sees the whole old file or the whole new one. Writers of one folder take turns
// through a lock on the folder; readers take no lock.

#include "platform/posix/unique_fd.h"
#include "platform/result.h"

#include <chrono>
#include <string>

namespace platform {

// The file's bytes; kNotFound when it does not exist.
Result<std::string> ReadStoreFile(int folder, const std::string& name);
// Replaces the file's bytes atomically; the old file stays whole when anything fails.
Status ReplaceStoreFile(int folder, const std::string& name, const std::string& contents);
// Removes the file (a symlink in its place goes itself, never what it points to).
Status RemoveStoreFile(int folder, const std::string& name);
// Removes temporaries of our naming that a writer left: those whose process is gone and
// those older than maxAge. Anything else in the folder stays.
void RemoveStaleTemporaries(int folder, std::chrono::seconds maxAge = std::chrono::seconds(60));

// Holds the folder's writer lock while it lives; waits for another writer to finish first.
Result<UniqueFd> LockStoreFolder(int folder);

}  // namespace platform
