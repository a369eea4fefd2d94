#pragma once
// Starting a program by path with an argv, never through a shell. Each start learns the
// exec's own error code through a close-on-exec pipe. The started program inherits the
// environment and the standard streams, no other descriptor, and a clean signal state.

#include "platform/result.h"

#include <string>
#include <vector>

namespace platform {

struct SpawnRequest {
    std::string path;               // the program file, already found
    std::vector<std::string> argv;  // argv[0] first
};

// Starts the program as a grandchild in a session of its own and returns once it runs (or
// failed to): nothing is left to reap. Fails with the errno of the failed step.
Status SpawnDetached(const SpawnRequest& request);

// The same with standard input on /dev/null and standard output and error into outputFd,
// which the caller keeps (and closes) itself.
Status SpawnDetachedWithOutput(const SpawnRequest& request, int outputFd);

// Waits until the descriptor is readable; false when the wait was given up. The caller's
// choice: a backend with an event loop keeps its events flowing meanwhile
// (qt/readable_wait_qt.h).
using ReadableWait = bool (*)(int fd);

// Starts the program as a child, in a process group of its own, and waits (through wait) until
// it ends: its exit status (128 + the signal for a killed program), or at once the errno of a
// failed start. When the wait is given up, the program's group is ended and the start fails
// with errors::kCancelled.
Result<int> SpawnAndWait(const SpawnRequest& request, ReadableWait wait);

// The same for a program run hidden, its standard streams on /dev/null.
Result<int> SpawnHiddenAndWait(const SpawnRequest& request, ReadableWait wait);

}  // namespace platform
