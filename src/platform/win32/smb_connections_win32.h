#pragma once
// The SMB connections this user holds, as the system lists them ("\\dev1", "\\dev1\share"),
// and whether one of them goes to a host: the Windows side of the SMB connection test. The
// system is asked directly; searching `net use`'s output for the host's name would also find
// "dev1" in "\\dev10".

#include "platform/result.h"

#include <string>
#include <vector>

namespace platform {

// The remote names of the user's current connections; none where the system has no network.
Result<std::vector<std::string>> ConnectedRemoteNames();

// True when a remote name's host part ("\\H" or "\\H\share") is exactly host, letter case
// included, as on Linux.
bool ConnectsToHost(const std::vector<std::string>& remoteNames, const std::string& host);

}  // namespace platform
