// The Windows client start.
// FIXME: the Windows rows still live in the Win32 backend (client_command_line_win32.cpp);
// they move into the client table beside the Linux ones.

#include "sessions/client_start.h"

namespace sessions {

platform::StartReport StartClient(const platform::ClientStart& start) {
    return platform::StartClient(start);
}

}  // namespace sessions
