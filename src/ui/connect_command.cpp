#include "ui/connect_command.h"

#include "discovery/announcement.h"
#include "ui/device_details.h"

namespace {

// One shell word: as it is when every character is plain, else in single quotes (a quote
// inside becomes '\'').
std::string ShellWord(const std::string& text) {
    constexpr const char* kPlain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@%+=:,./_-";
    if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos) return text;
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace

std::string ConnectCommand(const DeviceRecord& record, const std::string& targetUser) {
    const std::string address = FormatDottedAddress(record.ipAddress);
    if (IsArm64Device(record)) return "ssh " + ShellWord(targetUser + "@" + address);
    return "telnet " + address;
}
