/*
 * One left-to-right pass builds the words in turn, each starting outside quotes.
 */
#include "platform/posix/command_line_words.h"

namespace platform {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    for (;;) {
        while (i < n && IsBlank(line[i])) ++i;
        // Trailing blanks add no word, and a blank line gives none.
        if (i >= n) return words;

        std::string word;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            if (line[i] == '\\') {
                std::size_t count = 0;
                while (i < n && line[i] == '\\') ++count, ++i;
                if (i < n && line[i] == '"') {
                    // For three backslashes, 3 / 2 adds one, and the odd one left over makes the
                    // mark literal.
                    word.append(count / 2, '\\');
                    if (count % 2 == 1) {
                        word.push_back('"');
                        ++i;
                    }
                    // An even count leaves the mark to the quoting rule below.
                } else {
                    word.append(count, '\\');
                }
            } else if (line[i] == '"') {
                // The part stays quoted after the pair: "a""b c" is the one word a"b c.
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    word.push_back('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word.push_back(line[i++]);
            }
        }
        // Two marks alone give an empty word, and an unclosed one takes the rest of the line.
        words.push_back(std::move(word));
    }
}

}  // namespace platform
