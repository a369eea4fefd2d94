#pragma once
// The Remote Desk action: writes the Remote Desktop client's per-server user-name hint for
// the chosen board, starts the client addressed by host name, and records the host so the
// exit routine can take the hint away again. When the client ends because the server's
// certificate is not the one trusted before (a reflashed board), the user is shown the host and
// both fingerprints and asked whether to trust the new one; Yes trusts it and starts the client
// again. Which program serves as the client is the platform layer's business.

#include "discovery/device_record.h"

#include <map>
#include <string>
#include <vector>

namespace sessions {

class RemoteDesktopSessions {
public:
    // Nothing happens for a board with address 0 (no board to reach).
    void Run(const discovery::DeviceRecord& board);
    // Writes "UsernameHint" into the host's server key; reports its own failure.
    void StoreUsernameHint(const std::string& host, const std::string& hint);
    // For each recorded host whose key exists: a key the run created is deleted; a key that
    // was there before the run's first hint write keeps its other values and loses only the hint.
    void DeleteServerKeys();
    // One entry per action that reached the hint write, in order, repeats included. Appended
    // to and walked once at exit; never emptied.
    const std::vector<std::string>& HintHosts() const { return hintHosts_; }

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    void NoteKeyStateBeforeFirstWrite(const std::string& host);
    void DeleteServerKey(const std::string& host);

    std::vector<std::string> hintHosts_;
    // Per host: did its server key exist before the run's first hint write? Such a key belongs
    // to the client's own settings and must outlive the run.
    std::map<std::string, bool, CaseInsensitiveLess> keyExistedBeforeRun_;
};

}  // namespace sessions
