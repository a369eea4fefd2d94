#pragma once
// Starting a program by path with an argv, never through a shell. Each start learns the
// exec's own error code through a close-on-exec pipe. The started program inherits the
// environment and the standard streams, no other descriptor, and a clean signal state.

#include <string>
#include <vector>

namespace platform {

struct SpawnRequest {
    std::string path;               // the program file, already found
    std::vector<std::string> argv;  // argv[0] first
};

// Starts the program as a grandchild in a session of its own and returns once it runs (or
// failed to): nothing is left to reap. 0 or the errno of the failed step.
int SpawnDetached(const SpawnRequest& request);

// Starts the program as a child and waits until it ends, the window's events flowing
// meanwhile (readable_wait_qt.h). 0 once it has ended, or the errno of a failed start (then
// at once).
int SpawnAndWait(const SpawnRequest& request);

// The same for a program run hidden (its standard streams on /dev/null): 0 with its exit
// status (128 + the signal for a killed program), or the errno of a failed start.
int SpawnHiddenAndWait(const SpawnRequest& request, int* exitStatus);

}  // namespace platform
