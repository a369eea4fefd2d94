/*
 * Reads a user name and password out of a small text file. ReadPrivateFile hands over the text or
 * a reason; one pass then cuts it into trimmed lines and fills two optional slots, and a login is
 * returned only when both have been filled.
 */
#include "broker/broker_login.h"

#include "platform/private_file.h"

#include <string_view>

namespace broker {

namespace {

constexpr std::size_t kMaxLoginFileBytes = 4096;

// Counting '\r' as blank lets a file with CRLF line ends read the same as one with LF.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<BrokerLogin> ReadBrokerLogin(const std::string& path, std::string& why) {
    const std::optional<std::string> text = platform::ReadPrivateFile(path, why, kMaxLoginFileBytes);
    if (!text) return std::nullopt;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::string_view rest = *text;
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        // A last line without a newline gives npos: substr took all that was left, and the emptied
        // rest ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        const std::string_view key = Trimmed(line.substr(0, equals == std::string_view::npos ? 0 : equals));
        // The line itself is never quoted back: it may hold the password.
        if (equals == std::string_view::npos || (key != "user" && key != "password")) {
            why = path + ": line " + std::to_string(number) + " is not 'user = ...' or 'password = ...'";
            return std::nullopt;
        }
        std::optional<std::string>& slot = key == "user" ? user : password;
        // The optional records that a key was seen, so a second 'password =' is refused even if
        // the first was empty.
        if (slot) {
            why = path + ": '" + std::string(key) + "' is given twice";
            return std::nullopt;
        }
        // Only the first '=' divides the line: "password = a=b" yields "a=b".
        slot = std::string(Trimmed(line.substr(equals + 1)));
    }
    if (!user || user->empty()) {
        why = path + " lacks a 'user = ...' line";
        return std::nullopt;
    }
    if (!password) {
        why = path + " lacks a 'password = ...' line";
        return std::nullopt;
    }
    return BrokerLogin{*user, *password};
}

}  // namespace broker
