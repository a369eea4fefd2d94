#pragma once
// The SMB logins' connections where the system answers for them itself, no program running.
// Linux: GVfs, asked over D-Bus, notes and removes mounts (Windows removes a connection with
// net.exe). Windows: its list of the user's connections tells whether one to a host exists
// (Linux asks gio).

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

// Whether the user's connections include one to the host or to one of its shares (the host
// exactly, its letter case as given). Windows only.
Result<bool> ListsSmbConnectionTo(const std::string& host);

}  // namespace platform
