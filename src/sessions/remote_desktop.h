#pragma once
// The Remote Desk action: writes the Remote Desktop client's per-server user-name hint for
// the selected device, starts the client addressed by host name, and records the host so the
// exit routine can take the hint away again. When the client ends because the server's
// certificate is not the one trusted before (a reflashed board), the user is shown the host and
// both fingerprints and asked whether to trust the new one; Yes trusts it and starts the client
// again. Which program serves as the client is the platform layer's business.

#include "discovery/device_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sessions {

// One entry per action that reached the hint write, in order, repeats included. The program
// appends to it and walks it once at exit; it never empties it.
extern std::vector<std::string> rdpHintHosts;

// Nothing happens without a selected record or with target address 0.
void RunRemoteDeskAction(const discovery::DeviceRecord* selected, std::uint32_t targetAddress);
// Writes "UsernameHint" into the host's server key; reports its own failure.
void StoreUsernameHint(const std::string& host, const std::string& hint);
// For each recorded host whose key exists: a key the run created is deleted; a key that was
// there before the run's first hint write keeps its other values and loses only the hint.
void DeleteRdpServerKeys();

}  // namespace sessions
