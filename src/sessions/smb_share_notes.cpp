#include "sessions/smb_share_notes.h"

namespace sessions {

bool SmbShareNotes::Noted(const std::string& host, const std::string& user) const {
    return before_.count({host, user}) != 0;
}

void SmbShareNotes::Note(const std::string& host, const std::string& user,
                         const std::vector<std::string>& shareMounts) {
    before_.emplace(std::pair{host, user},
                    std::set<std::string>(shareMounts.begin(), shareMounts.end()));
}

bool SmbShareNotes::MadeSince(const std::string& host, const std::string& user,
                              const std::string& shareMount) const {
    const auto noted = before_.find({host, user});
    return noted != before_.end() && noted->second.count(shareMount) == 0;
}

}  // namespace sessions
