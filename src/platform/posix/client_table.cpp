#include "platform/posix/client_table.h"

#include "platform/last_error.h"
#include "platform/registry.h"

#include <cerrno>
#include <string_view>

namespace platform {

namespace {

using Args = std::vector<std::string>;

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsFolded(text.substr(0, prefix.size()), prefix);
}

// The program name without the ".exe" that Windows lets a command line add or leave out.
std::string_view HeadName(std::string_view head) {
    if (head.size() > 4 && EqualsFolded(head.substr(head.size() - 4), ".exe"))
        head.remove_suffix(4);
    return head;
}

// Console clients take their words as they are, but none that would read as an option:
// a user name such as "-oProxyCommand=..." must not become one.
int ConsoleArgs(const Args& args, ClientCommand* client) {
    if (args.empty()) return EINVAL;
    for (const auto& word : args)
        if (!word.empty() && word[0] == '-') return EINVAL;
    client->args = args;
    return 0;
}

// "ftp://USER@HOST": the user part is encoded so that a '/', '#' or '@' in a user name
// cannot move the location to another host.
std::string LocationWithEncodedUser(const std::string& location) {
    std::size_t start = location.find("://") + 3;
    std::size_t at = location.rfind('@');
    if (at == std::string::npos || at < start) return location;
    return location.substr(0, start) + PercentEncoded(location.substr(start, at - start)) +
           location.substr(at);
}

int ExplorerArgs(const Args& args, ClientCommand* client) {
    if (args.size() != 1) return EINVAL;
    const std::string& location = args[0];
    if (!StartsWithFolded(location, "ftp://") && !StartsWithFolded(location, "sftp://"))
        return EINVAL;
    client->args = {LocationWithEncodedUser(location)};
    return 0;
}

// The Windows client proposes the stored user-name hint of the server; ours is told it.
std::string StoredUsernameHint(const std::string& host) {
    const int savedError = GetLastError();
    std::string hint;
    HKEY key = nullptr;
    if (RegOpenKeyEx("SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\" + host, KEY_READ,
                     &key) == ERROR_SUCCESS) {
        std::uint32_t type = 0, size = 0;
        if (RegQueryValueEx(key, "UsernameHint", &type, nullptr, &size) == ERROR_SUCCESS &&
            type == REG_SZ && size > 0) {
            std::string data(size, '\0');
            std::uint32_t got = size;
            if (RegQueryValueEx(key, "UsernameHint", &type,
                                reinterpret_cast<std::uint8_t*>(data.data()), &got) == ERROR_SUCCESS) {
                data.resize(got);
                hint = data.substr(0, data.find('\0'));
            }
        }
        RegCloseKey(key);
    }
    SetLastError(savedError);
    return hint;
}

int RemoteDesktopArgs(const Args& args, ClientCommand* client) {
    if (args.size() != 1 || !StartsWithFolded(args[0], "/v:")) return EINVAL;
    const std::string host = args[0].substr(3);
    if (host.empty() || host.find_first_of("\\/") != std::string::npos) return EINVAL;
    client->args = {"/v:" + host};
    const std::string hint = StoredUsernameHint(host);
    if (!hint.empty()) client->args.push_back("/u:" + hint);
    // Every board's certificate is self-signed, and a client started without a terminal cannot
    // ask about it: the first one seen for a host is trusted and kept, a changed one refused.
    client->args.push_back("/cert:tofu");
    return 0;
}

struct ClientEntry {
    std::string_view head;     // without ".exe", compared ignoring letter case
    std::string_view program;  // the client run in its place
    bool console;
    std::string_view package;  // what a user installs when the program is missing
    int (*mapArgs)(const Args& args, ClientCommand* client);
};

constexpr ClientEntry kClients[] = {
    {"telnet", "telnet", true, "telnet", ConsoleArgs},
    {"ssh", "ssh", true, "openssh-client", ConsoleArgs},
    {"explorer", "xdg-open", false, "xdg-utils", ExplorerArgs},
    {"mstsc", "xfreerdp", false, "freerdp2-x11", RemoteDesktopArgs},
};

}  // namespace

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

int MapToClient(const std::vector<std::string>& words, ClientCommand* client) {
    if (words.empty()) return EINVAL;
    const std::string_view head = HeadName(words[0]);
    for (const auto& entry : kClients) {
        if (!EqualsFolded(head, entry.head)) continue;
        // A program's arguments end at their first zero byte: one inside a word would cut it.
        for (const auto& word : words)
            if (word.find('\0') != std::string::npos) return EINVAL;
        ClientCommand mapped{std::string(entry.program), {}, entry.console,
                             std::string(entry.package)};
        if (int rc = entry.mapArgs(Args(words.begin() + 1, words.end()), &mapped)) return rc;
        *client = std::move(mapped);
        return 0;
    }
    return ENOENT;
}

}  // namespace platform
