#pragma once
// A small file that holds a secret (a password): read only when it is a regular file of the
// user's own that nobody else may read or write.

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Nothing, with the reason in why, when the file is missing, not a regular file, another
// user's, open to the group or to others, or larger than maxBytes.
std::optional<std::string> ReadPrivateFile(const std::string& path, std::string& why,
                                           std::size_t maxBytes = 64 * 1024);

}  // namespace platform
