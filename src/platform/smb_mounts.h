#pragma once
// The SMB logins' connections where the system answers for them itself, no program running.
// Linux: GVfs, asked over D-Bus, lists and removes mounts; which of them a login made is the
// caller's to remember (sessions/smb_share_notes.h). Windows removes a connection with net.exe,
// and its list of the user's connections tells whether one to a host exists (Linux asks gio).

#include "platform/process.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The identities of the host's share mounts now, any user's: GVfs keeps no owner of a share
// mount. None when GVfs does not run (nothing can have been mounted). Fails with ETIMEDOUT when
// GVfs did not answer by the deadline, EIO when it answered with an error. None: the backend's
// own limit. Linux only.
Result<std::vector<std::string>> ListSmbShareMounts(const std::string& host,
                                                    std::optional<Deadline> deadline);

// Picks, by identity as listed, the host's share mounts that a removal takes with it.
using SmbShareChoice = std::function<bool(const std::string& identity)>;

// Removes the login's connection and those of the host's share mounts that the choice picks,
// the shares first; none there is no failure. The report has no command (no program runs); a
// failure says why. Linux only.
StartReport RemoveSmbConnection(const std::string& host, const std::string& user,
                                const SmbShareChoice& removesShare,
                                std::optional<Deadline> deadline);

// Whether the user's connections include one to the host or to one of its shares (the host
// exactly, its letter case as given). Windows only.
Result<bool> ListsSmbConnectionTo(const std::string& host);

}  // namespace platform
