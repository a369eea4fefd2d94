#pragma once
// Turns a client command into what is spawned: the program found on PATH before anything
// starts, wrapped in a terminal window of its own when it wants a console.

#include "platform/posix/client_command.h"
#include "platform/posix/spawn.h"
#include "platform/posix/start_report.h"

namespace platform {

// True with the request filled; false with the failure (nothing has started).
bool PrepareClientStart(const ClientCommand& client, bool newConsole, const StartupInfo& startup,
                        SpawnRequest* request, StartFailure* failure);

// The client's command as a user would type it.
std::string ClientCommandText(const ClientCommand& client);

}  // namespace platform
