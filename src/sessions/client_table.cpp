#include "sessions/client_table.h"

namespace sessions {

std::string PercentEncoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(char(c));
        } else {
            out += {'%', hex[c >> 4], hex[c & 0xF]};
        }
    }
    return out;
}

std::string SmbLocation(const std::string& host, const std::string& user) {
    return "smb://" + PercentEncoded(host) + ";" + PercentEncoded(user) + "@" +
           PercentEncoded(host) + "/";
}

}  // namespace sessions
