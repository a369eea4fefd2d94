#pragma once
// Removing an SMB login's connection, as GVfs holds it after "gio mount": the hidden
// smb-server mount of that server, domain and user, which no gio command can unmount.

#include "platform/result.h"

#include <string>

namespace platform {

// Unmounts every mount of the login (the host standing as its own domain). Succeeds when none
// is left or there was none, also when the session bus or GVfs is missing (then nothing can
// have been mounted); fails with EIO when GVfs did not answer, EBUSY when a mount stayed.
Status RemoveSmbMounts(const std::string& host, const std::string& user);

}  // namespace platform
