#pragma once
// Starting a client: the start's values made into this system's program and arguments by the
// client table (client_table.h), then found and started by the platform. A refused value is
// reported here, before anything is looked for.

#include "platform/process.h"

namespace sessions {

// The report's command is the one this system really ran (or would have run); a failure
// carries its code (a refused value: kInvalidArgument, a missing program: kNotFound) and a
// reason a user can act on ("no such program: install the telnet package"). Once the program
// is ending, every start but the SMB clean-up fails with kCancelled.
platform::StartReport StartClient(const platform::ClientStart& start);

}  // namespace sessions
