/*
 * Makes a server's presented certificate the accepted one by rewriting the client's known-hosts
 * file. TrustInKnownHosts checks the fields, reads the old text and its mode, has Replaced swap or
 * append one line, and gives the result to ReplaceFile, which writes a new file and renames it
 * over the old one. The file is not locked: a change made by another process between the read and
 * the rename is overwritten.
 */
#include "platform/posix/freerdp_known_hosts.h"

#include "platform/posix/unique_fd.h"
#include "platform/posix/whole_file_io.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

// Takes three bytes as one 24-bit number and writes it as four 6-bit digits: "Man" is 0x4D616E and
// gives "TWFu".
std::string Base64(const std::string& text) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        // Without the cast to unsigned char, a byte above 0x7F could be negative and set bits
        // beyond its own eight, which would index outside the digits.
        const unsigned n = unsigned(static_cast<unsigned char>(text[i])) << 16 |
                           unsigned(static_cast<unsigned char>(text[i + 1])) << 8 |
                           static_cast<unsigned char>(text[i + 2]);
        out += {digits[n >> 18], digits[(n >> 12) & 63], digits[(n >> 6) & 63], digits[n & 63]};
    }
    // One or two bytes may be left over. The missing ones count as zero and '=' fills the group to
    // four: "M" gives "TQ==", "Ma" gives "TWE=".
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
    // Fields are known by their position, so a subject without an issuer, or the reverse, is left
    // out.
    if (!change.subject.empty() && !change.issuer.empty())
        line += " " + Base64(change.subject) + " " + Base64(change.issuer);
    return line + "\n";
}

// Only the first two fields count, so an entry with an outdated fingerprint is found. A blank line
// leaves port empty and matches no server.
bool IsEntryOf(const std::string& line, const CertificateChange& change) {
    std::istringstream fields(line);
    std::string host, port;
    fields >> host >> port;
    return Lowered(host) == Lowered(change.host) && port == std::to_string(change.port);
}

// The whole file; a missing one reads as empty, with the mode a new one gets.
Result<std::string> ReadKnownHosts(const std::string& path, mode_t* mode) {
    *mode = 0600;
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // Only a missing file counts as empty. Other errors are passed on; otherwise a file that could
    // not be read would be replaced by one holding a single entry.
    if (!fd) return errno == ENOENT ? Result<std::string>(std::string()) : Error{errno};
    struct stat info{};
    if (::fstat(fd.get(), &info) != 0) return Error{errno};
    *mode = info.st_mode & 07777;
    return ReadWhole(fd.get());
}

std::string Replaced(const std::string& text, const CertificateChange& change) {
    std::string out;
    bool replaced = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // end is one past the newline, so each line is copied with its own ending; a last line
        // without one runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        // Only the first matching line is exchanged, which keeps its place in the file.
        if (!replaced && IsEntryOf(line, change)) {
            out += EntryFor(change);
            replaced = true;
        } else {
            out += line;
        }
        start = end;
    }
    if (replaced) return out;
    // Without this the new entry would be joined to an unfinished last line.
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + EntryFor(change);
}

// A new file beside the old one, complete on disk before it takes the old one's name.
Status ReplaceFile(const std::string& path, const std::string& text, mode_t mode) {
    // The same folder means the same file system, which rename needs to swap the names in one
    // step.
    std::string temporary = path + ".XXXXXX";
    const UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd) return Error{errno};
    Status written = WriteWhole(fd.get(), text);
    // mkostemp creates the file for its owner alone, so the old file's mode has to be set.
    if (written && ::fchmod(fd.get(), mode) != 0) written = Error{errno};
    // Must come before the rename; otherwise a crash could leave the new name on a file whose
    // content never reached the disk.
    if (written && ::fsync(fd.get()) != 0) written = Error{errno};
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = Error{errno};
    // The error code was stored before this call, which may change errno.
    if (!written) ::unlink(temporary.c_str());
    return written;
}

}  // namespace

std::string KnownHostsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A variable that is set but empty counts as unset, here and for HOME below.
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        // The user database is asked only when HOME gives nothing.
        const passwd* user = home && *home ? nullptr : ::getpwuid(::getuid());
        folder = std::string(home && *home ? home : user ? user->pw_dir : "") + "/.config";
    }
    return folder + "/freerdp/known_hosts2";
}

Status TrustInKnownHosts(const std::string& path, const CertificateChange& change) {
    // One line of blank-separated fields: nothing may add a field or a line.
    if (change.host.empty() || change.host.find_first_of(" \t\r\n") != std::string::npos ||
        change.presentedFingerprint.find_first_of(" \t\r\n") != std::string::npos ||
        change.presentedFingerprint.empty() || change.port <= 0)
        return Error{EINVAL};
    mode_t mode = 0600;
    const Result<std::string> text = ReadKnownHosts(path, &mode);
    if (!text) return Error{text.error()};
    // The folder is not created: if it is missing, the temporary file cannot be made and the
    // caller gets that error.
    return ReplaceFile(path, Replaced(*text, change), mode);
}

// The backend of server_certificate.h: xfreerdp trusts what its file says.
Status TrustPresentedCertificate(const CertificateChange& change) {
    return TrustInKnownHosts(KnownHostsPath(), change);
}

}  // namespace platform
