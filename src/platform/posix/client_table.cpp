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

// The parts of "\\HOST\a\b": HOST, a, b. Empty when the text is no such name.
std::vector<std::string> UncParts(std::string_view unc) {
    if (unc.size() < 3 || unc.substr(0, 2) != "\\\\" || unc[2] == '\\') return {};
    std::vector<std::string> parts;
    std::size_t start = 2;
    for (;;) {
        std::size_t end = unc.find('\\', start);
        parts.emplace_back(unc.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// "\\HOST\a\b" -> "smb://HOST/a/b", every part encoded so that none can change the URL.
int SmbUrl(std::string_view unc, std::string* url) {
    const std::vector<std::string> parts = UncParts(unc);
    if (parts.empty()) return EINVAL;
    *url = "smb://" + PercentEncoded(parts[0]) + "/";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (i > 1) *url += '/';
        *url += PercentEncoded(parts[i]);
    }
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
    if (StartsWithFolded(location, "ftp://") || StartsWithFolded(location, "sftp://")) {
        client->args = {LocationWithEncodedUser(location)};
        return 0;
    }
    std::string url;
    if (int rc = SmbUrl(location, &url)) return rc;
    client->args = {url};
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
    return 0;
}

// net use                                          -> gio mount -l
// net use "\\H" /delete                            -> gio mount -u smb://H/
// net use "\\H" * /user:D\U /persistent:no         -> gio mount smb://D;U@H/
int NetArgs(const Args& args, ClientCommand* client) {
    if (args.empty() || !EqualsFolded(args[0], "use")) return EINVAL;
    if (args.size() == 1) {
        client->args = {"mount", "-l"};
        return 0;
    }
    std::string share;
    if (int rc = SmbUrl(args[1], &share)) return rc;
    if (args.size() == 3 && EqualsFolded(args[2], "/delete")) {
        client->args = {"mount", "-u", share};
        return 0;
    }
    if (args.size() < 5 || args[2] != "*" || !StartsWithFolded(args[3], "/user:") ||
        !EqualsFolded(args.back(), "/persistent:no"))
        return EINVAL;
    // A user name with blanks arrives as several words; rejoin them.
    std::string user = args[3].substr(6);
    for (std::size_t i = 4; i + 1 < args.size(); ++i) user += " " + args[i];
    std::size_t slash = user.find('\\');
    std::string credentials = slash == std::string::npos
        ? PercentEncoded(user)
        : PercentEncoded(user.substr(0, slash)) + ";" + PercentEncoded(user.substr(slash + 1));
    const std::string host = UncParts(args[1]).front();
    client->args = {"mount", "smb://" + credentials + "@" + PercentEncoded(host) + "/"};
    client->console = true;
    return 0;
}

struct ClientEntry {
    std::string_view head;     // without ".exe", compared ignoring letter case
    std::string_view program;  // the client run in its place
    bool console;
    int (*mapArgs)(const Args& args, ClientCommand* client);
};

constexpr ClientEntry kClients[] = {
    {"telnet", "telnet", true, ConsoleArgs},
    {"ssh", "ssh", true, ConsoleArgs},
    {"explorer", "xdg-open", false, ExplorerArgs},
    {"mstsc", "xfreerdp", false, RemoteDesktopArgs},
    {"net", "gio", false, NetArgs},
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

int MapToClient(const std::vector<std::string>& words, ClientCommand* client) {
    if (words.empty()) return EINVAL;
    const std::string_view head = HeadName(words[0]);
    for (const auto& entry : kClients) {
        if (!EqualsFolded(head, entry.head)) continue;
        // A program's arguments end at their first zero byte: one inside a word would cut it.
        for (const auto& word : words)
            if (word.find('\0') != std::string::npos) return EINVAL;
        ClientCommand mapped{std::string(entry.program), {}, entry.console};
        if (int rc = entry.mapArgs(Args(words.begin() + 1, words.end()), &mapped)) return rc;
        *client = std::move(mapped);
        return 0;
    }
    return ENOENT;
}

}  // namespace platform
