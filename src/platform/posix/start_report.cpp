/*
 * Builds the text for start reports along two separate paths: argument words become one
 * shell-readable command line, and an error code becomes a reason to show. FailedStart joins them,
 * taking the command text ready-made.
 */
#include "platform/posix/start_report.h"

#include "platform/command_text.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

bool IsPlain(const std::string& word) {
    // An empty word must come out as '', or the argument would vanish from the joined line.
    if (word.empty()) return false;
    for (unsigned char c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || std::strchr("@%+=:,./_-", c);
        if (!plain) return false;
    }
    return true;
}

std::string Quoted(const std::string& word) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote in the word closes them, adds an
    // escaped one and reopens: it's becomes 'it'\''s'.
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Reason(const StartFailure& failure) {
    switch (failure.error) {
    case ENOENT:
        if (failure.package.empty()) return "no such program";
        return "no such program: install the " + failure.package + " package";
    case EACCES:
        return failure.program + " may not be run: permission denied";
    case EINVAL:
        return "refused: an argument could change what the program does";
    default:
        return std::strerror(failure.error);
    }
}

}  // namespace

std::string CommandText(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) {
        if (!text.empty()) text += ' ';
        text += IsPlain(word) ? word : Quoted(word);
    }
    return text;
}

StartReport FailedStart(const StartFailure& failure, const std::string& command) {
    return {Error{failure.error}, command, Reason(failure)};
}

}  // namespace platform
