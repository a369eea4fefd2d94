#include "sessions/freerdp_certificate_report.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace sessions {

namespace {

// "!!!Certificate for dev1:3389 (RDP-Server) has changed!!!"
constexpr const char* kHeadStart = "!!!Certificate for ";
constexpr const char* kHeadEnd = " has changed!!!";
constexpr const char* kNewDetails = "New Certificate details:";
constexpr const char* kOldDetails = "Old Certificate details:";

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> TrimmedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(Trimmed(line));
    return lines;
}

// "Thumbprint:  a4:9e:..." gives "a4:9e:...".
std::optional<std::string> FieldValue(const std::string& line, const std::string& field) {
    if (line.rfind(field + ":", 0) != 0) return std::nullopt;
    return Trimmed(line.substr(field.size() + 1));
}

// Pairs of hex digits joined by colons: nothing else may reach the client's file.
bool IsFingerprint(const std::string& text) {
    if (text.size() < 2 || text.size() % 3 != 2) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (i % 3 == 2 ? c != ':' : !hex) return false;
    }
    return true;
}

// "dev1:3389 (RDP-Server)" into the host and the port.
bool ParseServer(const std::string& line, CertificateChange* change) {
    const std::string head(kHeadStart);
    const auto end = line.find(kHeadEnd);
    if (line.rfind(head, 0) != 0 || end == std::string::npos) return false;
    std::string server = line.substr(head.size(), end - head.size());
    server = server.substr(0, server.find(' '));
    const auto colon = server.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    char* rest = nullptr;
    const long port = std::strtol(server.c_str() + colon + 1, &rest, 10);
    if (*rest != '\0' || port <= 0 || port > 65535) return false;
    change->host = server.substr(0, colon);
    change->port = int(port);
    return true;
}

}  // namespace

std::optional<CertificateChange> CertificateChangeIn(const std::string& output) {
    CertificateChange change;
    bool server = false;
    enum class Section { None, New, Old } section = Section::None;
    for (const std::string& line : TrimmedLines(output)) {
        if (!server) {
            server = ParseServer(line, &change);
            continue;
        }
        if (line == kNewDetails) section = Section::New;
        if (line == kOldDetails) section = Section::Old;
        if (section == Section::None) continue;
        std::string& fingerprint =
            section == Section::New ? change.presentedFingerprint : change.trustedFingerprint;
        if (const auto value = FieldValue(line, "Thumbprint"); value && fingerprint.empty())
            fingerprint = *value;
        if (section != Section::New) continue;
        if (const auto value = FieldValue(line, "Subject"); value && change.subject.empty())
            change.subject = *value;
        if (const auto value = FieldValue(line, "Issuer"); value && change.issuer.empty())
            change.issuer = *value;
    }
    // The presented fingerprint is written into the client's file; the trusted one only shown.
    if (!server || change.trustedFingerprint.empty() || !IsFingerprint(change.presentedFingerprint))
        return std::nullopt;
    return change;
}

}  // namespace sessions
