#pragma once
// The SMB logins' connections where the system's backend keeps them itself (Linux: GVfs, asked
// over D-Bus; no program runs). Windows removes a connection with a program of its own and
// does not use these.

#include "platform/process.h"

#include <optional>
#include <string>

namespace platform {

// Notes the host's share mounts that exist before a credential step of the login, so that its
// clean-up removes only the ones made since. None: the backend's own limit.
void NoteSmbShares(const std::string& host, const std::string& user,
                   std::optional<Deadline> deadline);

// Removes the login's connection and the share mounts made since its note; none there is no
// failure. The report has no command (no program runs); a failure says why.
StartReport RemoveSmbConnection(const std::string& host, const std::string& user,
                                std::optional<Deadline> deadline);

}  // namespace platform
