#pragma once
// Which share mounts each SMB login's credential steps made, where the system keeps no owner
// of a share mount (GVfs): the host's share mounts there before the login's first credential
// step are noted, and only newer ones are the login's, for its clean-up to remove. It only
// remembers; listing and removing are the platform's (platform/smb_mounts.h).

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sessions {

class SmbShareNotes {
public:
    // The login (host and user exactly as given) has a note: the first note of a login stands.
    bool Noted(const std::string& host, const std::string& user) const;
    // The host's share mounts, by identity, before a credential step of the login; a login
    // already noted keeps its note.
    void Note(const std::string& host, const std::string& user,
              const std::vector<std::string>& shareMounts);
    // Whether the host's share mount came after the login's note; never for a login without
    // one (no step ran, or its listing failed).
    bool MadeSince(const std::string& host, const std::string& user,
                   const std::string& shareMount) const;

private:
    std::map<std::pair<std::string, std::string>, std::set<std::string>> before_;
};

}  // namespace sessions
