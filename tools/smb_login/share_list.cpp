/*
 * Turns listing text into shares, in listing order: each line is cut at tabs, then filtered by
 * type and target.
 */
#include "share_list.h"

#include <sstream>

namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    // An empty field between tabs is kept, so the later indexes hold.
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

}  // namespace

std::vector<Share> ParseShareList(const std::string& listing) {
    static const std::string kTarget = "standard::target-uri=";
    std::vector<Share> shares;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = Fields(line);
        // The size test goes first: it guarantees that fields[2] exists.
        if (fields.size() < 4 || fields[2] != "(mountable)") continue;
        // An entry without a target, or with an empty one, adds nothing.
        for (std::size_t i = 3; i < fields.size(); ++i)
            if (fields[i].rfind(kTarget, 0) == 0 && fields[i].size() > kTarget.size())
                shares.push_back({fields[0], fields[i].substr(kTarget.size())});
    }
    return shares;
}
