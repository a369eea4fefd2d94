#include "sessions/freerdp_known_hosts.h"

#include "platform/data_file.h"
#include "platform/error_codes.h"

#include <cstdlib>
#include <sstream>

namespace sessions {

namespace {

// A file of far more servers than anyone connects to.
constexpr std::size_t kMaxFileSize = std::size_t{4} << 20;

std::string Base64(const std::string& text) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const unsigned n = unsigned(static_cast<unsigned char>(text[i])) << 16 |
                           unsigned(static_cast<unsigned char>(text[i + 1])) << 8 |
                           static_cast<unsigned char>(text[i + 2]);
        out += {digits[n >> 18], digits[(n >> 12) & 63], digits[(n >> 6) & 63], digits[n & 63]};
    }
    if (i + 1 == text.size()) {
        const unsigned n = unsigned(static_cast<unsigned char>(text[i])) << 16;
        out += {digits[n >> 18], digits[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == text.size()) {
        const unsigned n = unsigned(static_cast<unsigned char>(text[i])) << 16 |
                           unsigned(static_cast<unsigned char>(text[i + 1])) << 8;
        out += {digits[n >> 18], digits[(n >> 12) & 63], digits[(n >> 6) & 63], '='};
    }
    return out;
}

// The client names a server in lower case in its file, whatever case it was given.
std::string Lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string EntryFor(const CertificateChange& change) {
    std::string line = Lowered(change.host) + " " + std::to_string(change.port) + " " +
                       change.presentedFingerprint;
    if (!change.subject.empty() && !change.issuer.empty())
        line += " " + Base64(change.subject) + " " + Base64(change.issuer);
    return line + "\n";
}

bool IsEntryOf(const std::string& line, const CertificateChange& change) {
    std::istringstream fields(line);
    std::string host, port;
    fields >> host >> port;
    return Lowered(host) == Lowered(change.host) && port == std::to_string(change.port);
}

std::string Replaced(const std::string& text, const CertificateChange& change) {
    std::string out;
    bool replaced = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (!replaced && IsEntryOf(line, change)) {
            out += EntryFor(change);
            replaced = true;
        } else {
            out += line;
        }
        start = end;
    }
    if (replaced) return out;
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + EntryFor(change);
}

}  // namespace

std::string KnownHostsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return std::string(config) + "/freerdp/known_hosts2";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/freerdp/known_hosts2";
}

platform::Status TrustInKnownHosts(const std::string& path, const CertificateChange& change) {
    // One line of blank-separated fields: nothing may add a field or a line.
    if (change.host.empty() || change.host.find_first_of(" \t\r\n") != std::string::npos ||
        change.presentedFingerprint.find_first_of(" \t\r\n") != std::string::npos ||
        change.presentedFingerprint.empty() || change.port <= 0)
        return platform::Error{platform::errors::kInvalidArgument};
    platform::Result<std::string> text = platform::ReadFileAt(path, kMaxFileSize);
    if (!text && text.error() == platform::errors::kNotFound) text = std::string();
    if (!text) return platform::Error{text.error()};
    return platform::ReplaceFileAt(path, Replaced(*text, change));
}

// The backend of server_certificate.h: xfreerdp trusts what its file says.
platform::Status TrustPresentedCertificate(const CertificateChange& change) {
    return TrustInKnownHosts(KnownHostsPath(), change);
}

}  // namespace sessions
