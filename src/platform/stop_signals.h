#pragma once
// SIGINT and SIGTERM as a polite request to stop, for a command-line tool that waits in
// DatagramReceiver::Wait. After HoldStopSignals() they no longer end the process: they are held
// back until a wait lets them in, which then returns Interrupted, and StopRequested() turns true.
// Held back outside the wait, a signal can never slip in between a check and the wait.

#include "platform/result.h"

namespace platform {

// An error when the system refuses; the signals then keep their default action.
Status HoldStopSignals();
bool StopRequested();

}  // namespace platform
