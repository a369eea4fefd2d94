#pragma once
// The program's end while something is still open. Ending closes every message box and
// handler-driven dialog at once, as if they had never been answered (their handlers learn
// nothing of it), and gives up every waited start in progress: its program is ended and the
// start returns errors::kCancelled. From then on nothing new opens: a message goes to
// standard error instead of a box, a dialog ends before it shows, and a client start fails
// with kCancelled, except the SMB clean-up, which is what the end is for.

namespace platform {

void EndEverythingOpen();
bool IsEnding();

// A fresh program's state again, for tests that run several windows in one process.
void ResetEndingForTesting();

}  // namespace platform
