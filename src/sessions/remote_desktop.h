#pragma once
// The Remote Desk action: writes the Remote Desktop client's per-server user-name hint for
// the chosen board, starts the client addressed by host name, and records the host so the
// exit routine can take the hint away again. When the client ends because the server's
// certificate is not the one trusted before (a reflashed board), the user is shown the host and
// both fingerprints and asked whether to trust the new one; Yes trusts it and starts the client
// again. Which program serves as the client is the platform layer's business.

#include "discovery/device_record.h"
#include "sessions/outcome.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sessions {

class RemoteDesktopSessions {
public:
    RemoteDesktopSessions() = default;
    ~RemoteDesktopSessions();
    RemoteDesktopSessions(const RemoteDesktopSessions&) = delete;
    RemoteDesktopSessions& operator=(const RemoteDesktopSessions&) = delete;

    // Who is asked about a changed certificate, and told what came of the answer; none (or
    // none any more) answers No. It must outlive the clients started while it is set.
    void SetPrompt(SessionPrompt* prompt) { *prompt_ = prompt; }
    // Nothing happens for a board with address 0 (no board to reach). The hint names the
    // board's own login when one is given, else the target user.
    Outcome Run(const discovery::DeviceRecord& board, const std::string& login = {});
    // Writes "UsernameHint" into the host's server key; gives its own failure.
    Outcome StoreUsernameHint(const std::string& host, const std::string& hint);
    // For each recorded host whose key exists: a key the run created is deleted; a key that
    // was there before the run's first hint write keeps its other values and loses only the hint.
    Outcome DeleteServerKeys();
    // One entry per action that reached the hint write, in order, repeats included. Appended
    // to and walked once at exit; never emptied.
    const std::vector<std::string>& HintHosts() const { return hintHosts_; }

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    void NoteKeyStateBeforeFirstWrite(const std::string& host);
    void DeleteServerKey(const std::string& host, Outcome& outcome);

    std::vector<std::string> hintHosts_;
    // Per host: did its server key exist before the run's first hint write? Such a key belongs
    // to the client's own settings and must outlive the run.
    std::map<std::string, bool, CaseInsensitiveLess> keyExistedBeforeRun_;
    // Shared with the clients' certificate watches, which may outlive this object.
    std::shared_ptr<SessionPrompt*> prompt_ = std::make_shared<SessionPrompt*>(nullptr);
};

}  // namespace sessions
