#pragma once
// Removing an SMB login's connections as GVfs holds them: the hidden smb-server mount of that
// server, domain and user that the login made (no gio command can unmount it), and the share
// mounts of that server that its credential steps made. GVfs keeps no owner of a share mount,
// so the share mounts there before a login's first credential step are noted, and only newer
// ones are removed.

#include "platform/process.h"
#include "platform/result.h"

#include <string>

namespace platform {

// Notes the share mounts of the host that exist now, before a credential step of the login.
// The first note of a login stands. A GVfs that does not answer by the deadline leaves the
// login without a note, and its share mounts are then never removed.
void NoteSmbShareMounts(const std::string& host, const std::string& user, Deadline deadline);

// Unmounts the login's mount (the host standing as its own domain) and the share mounts made
// since its note. Succeeds when none is left or there was none, also when the session bus or
// GVfs is missing (then nothing can have been mounted). Fails with ETIMEDOUT when GVfs did not
// answer by the deadline, EIO when it answered with an error, EBUSY when a mount stayed.
Status RemoveSmbMounts(const std::string& host, const std::string& user, Deadline deadline);

}  // namespace platform
