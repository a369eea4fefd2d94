#include "platform/command_text.h"

#include "platform/win32/client_command_line_win32.h"

namespace platform {

namespace {

// The quoting that the C runtime's argument splitting undoes: backslashes count only before
// a quotation mark, where they are doubled, and the mark itself is escaped.
std::string Quoted(const std::string& word) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

bool NeedsQuotes(const std::string& word) {
    return word.empty() || word.find_first_of(" \t\"&|<>^") != std::string::npos;
}

}  // namespace

std::string QuotedWord(const std::string& word) { return Quoted(word); }

std::string CommandText(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) {
        if (!text.empty()) text += ' ';
        text += NeedsQuotes(word) ? Quoted(word) : word;
    }
    return text;
}

}  // namespace platform
