#pragma once
// The user name and password for the broker, from a file only its owner can read:
//     user = alice
//     password = secret
// (blank lines and lines starting with '#' are skipped). The password is never on a command
// line, in a log or in a message.

#include <optional>
#include <string>

namespace broker {

struct BrokerLogin {
    std::string user;
    std::string password;
};

// Nothing, with the reason in why, when the file cannot be read, is not the user's own regular
// file, can be read or written by anyone else, or lacks either line.
std::optional<BrokerLogin> ReadBrokerLogin(const std::string& path, std::string& why);

}  // namespace broker
