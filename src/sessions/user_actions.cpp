/*
 * Turns the text of an actions file into accepted actions and reported problems, and answers later
 * questions about an action. The parser walks the text once, line by line, holding one open entry;
 * an entry is judged as a whole only when the next section line or the end of the text closes it.
 * Arguments are split into words and checked at reading time but stored uncut. ArgumentPieces is
 * the one place that understands braces, so the check while reading and the later lookup of a
 * placeholder cannot disagree.
 */
#include "sessions/user_actions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace sessions {

namespace {

// Compared exactly, so {IP} or { ip } is unknown. ArgumentProblem's message spells the same names
// out and must change along with this list.
constexpr std::string_view kPlaceholders[] = {"ip", "host", "mac", "user", "info", "name"};

// std::tolower is undefined for negative values other than EOF, and a byte above 0x7F may be
// negative as a plain char; hence the cast.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// The result points into the caller's text, so it lives no longer than that text.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass as below
        // 0x20 without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Words split at blanks; a double-quoted part keeps its blanks, and "" inside it is one '"'.
std::optional<std::vector<std::string>> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from word so that an empty quoted part still counts: a "" b gives three
    // words, the middle one empty.
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A quote inside quotes is either half of a pair or the end: "say ""hi""" becomes say
            // "hi", the last of the three closing quotes ending the quoted part.
            if (c != '"') word += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') word += text[++i];
            else quoted = false;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string holds an unspecified value; clearing makes it a known empty one
            // for the next word.
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            // Quotes may open in the middle of a word and do not end it: a" "b is the single word
            // a b.
            if (c == '"') quoted = true;
            else word += c;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

// Why the argument cannot stand, or nothing.
std::optional<std::string> ArgumentProblem(std::string_view argument) {
    // Only the first problem is returned. An empty pair of braces yields an empty name, which is
    // refused as unknown.
    const auto pieces = ArgumentPieces(argument);
    if (!pieces) return "a '{' without its '}' (write {{ for a '{')";
    for (const ArgumentPiece& piece : *pieces) {
        if (!piece.placeholder) continue;
        if (std::find(std::begin(kPlaceholders), std::end(kPlaceholders), piece.text) ==
            std::end(kPlaceholders))
            return "unknown placeholder {" + piece.text +
                   "} (known: {ip} {host} {mac} {user} {info} {name})";
    }
    return std::nullopt;
}

// One section as it is read: the action, and whether a line of it was refused.
struct Entry {
    UserAction action;
    // Stays set until the section ends. The remaining lines are still read, so their own problems
    // are reported too.
    bool broken = false;
    // In lower case, and including keys whose value was refused, so a second try at the same key
    // counts as a duplicate.
    std::vector<std::string> keys;  // those given so far
};

// Good for one text only: Parse moves the list out at its end.
class Parser {
public:
    UserActionList Parse(std::string_view text) {
        // Left in place, the mark would stand before the '[' of a first section line, which would
        // then not be recognised.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 mark
        int number = 0;
        // The test of number lets an empty text pass through once as an empty line. A newline at
        // the very end adds no further line.
        while (!text.empty() || number == 0) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            // Trimmed takes off blanks and tabs only, so the '\r' of a CRLF line end has to go
            // first.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ReadLine(++number, Trimmed(line));
        }
        // No section line follows the last entry, so it is closed here; otherwise it would be
        // lost.
        Finish();
        // list_ is a member, so a plain return would copy it.
        return std::move(list_);
    }

private:
    void Problem(int line, std::string reason) {
        list_.problems.push_back({line, std::move(reason)});
        // Before the first section there is no entry to spoil, and the problem is only recorded.
        if (entry_) entry_->broken = true;
    }

    void ReadLine(int number, std::string_view line) {
        // A comment mark counts only at the start of the trimmed line; further on it belongs to
        // the value.
        if (line.empty() || line.front() == '#' || line.front() == ';') return;
        // Tested before the search for '=', so a label may contain one.
        if (line.front() == '[') return ReadSection(number, line);
        if (!entry_) return Problem(number, "a setting before the first [label] line");
        // The first '=' divides the line, so arguments = --size=5 keeps --size=5 as its value.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return Problem(number, "not a [label] line, a key = value line or a comment");
        ReadSetting(number, Lowered(Trimmed(line.substr(0, equals))), Trimmed(line.substr(equals + 1)));
    }

    void ReadSection(int number, std::string_view line) {
        // The previous entry must be closed before entry_ is overwritten.
        Finish();
        // Opened before the label is checked: the settings under a bad label line then go to this
        // broken entry, not to the action before it.
        entry_ = Entry{};
        entry_->action.line = number;
        // A lone "[" stops here too, so the label's length below, size minus two, cannot wrap
        // around.
        if (line.back() != ']') return Problem(number, "a [label] line must end with ']'");
        const std::string_view label = Trimmed(line.substr(1, line.size() - 2));
        if (label.empty()) return Problem(number, "an action needs a label between the brackets");
        if (HasControl(label)) return Problem(number, "the label holds control characters");
        entry_->action.label = std::string(label);
    }

    void ReadSetting(int number, const std::string& key, std::string_view value) {
        if (std::find(entry_->keys.begin(), entry_->keys.end(), key) != entry_->keys.end())
            return Problem(number, "\"" + key + "\" is given twice for this action");
        // Noted before the value is checked, and for unknown keys as well.
        entry_->keys.push_back(key);
        UserAction& action = entry_->action;
        if (key == "program") {
            if (value.empty()) return Problem(number, "the program is empty");
            // A path with blanks may stand in quotes; unquoted, the whole value is the path.
            std::string program(value);
            // Quotes are undone by the same rules as in arguments, so "" within them is one quote.
            // Anything that leaves a second word is refused.
            if (value.front() == '"') {
                const auto words = SplitWords(value);
                if (!words || words->size() != 1)
                    return Problem(number, "a quoted program must be one quoted word");
                program = words->front();
            }
            // A value of just two quotes passes the first test for emptiness and is caught here.
            if (program.empty()) return Problem(number, "the program is empty");
            // No escape applies here: "{{" is refused as well.
            if (program.find('{') != std::string::npos)
                return Problem(number, "the program cannot hold a placeholder");
            action.program = std::move(program);
        } else if (key == "arguments") {
            auto words = SplitWords(value);
            if (!words) return Problem(number, "a quotation mark is not closed");
            // Words are split before any placeholder is replaced, so blanks in a board's value
            // cannot split an argument. The first bad word refuses the whole line and leaves the
            // arguments empty.
            for (const std::string& word : *words)
                if (auto problem = ArgumentProblem(word)) return Problem(number, *problem);
            action.arguments = std::move(*words);
        } else if (key == "terminal") {
            const std::string answer = Lowered(value);
            if (answer != "yes" && answer != "no") return Problem(number, "terminal must be yes or no");
            action.inTerminal = answer == "yes";
        } else if (key == "info") {
            // Taken literally, quotes included. An empty value leaves the pattern empty, which
            // fits every board.
            action.infoPattern = std::string(value);
        } else {
            Problem(number, "unknown key \"" + key + "\" (known: program, arguments, terminal, info)");
        }
    }

    // The section read so far joins the list, unless it is broken or incomplete.
    void Finish() {
        if (!entry_) return;
        const int line = entry_->action.line;
        // A broken entry has already been reported, so a missing program is not added. An entry
        // that is still whole has no problem on its later lines, so reporting it at its section
        // line keeps the problems in line order.
        if (!entry_->broken && entry_->action.program.empty())
            Problem(line, "the action \"" + entry_->action.label + "\" names no program");
        // Tested again because Problem above may just have broken the entry; the same holds before
        // it joins the list.
        if (!entry_->broken) {
            // Two labels that show the same are the same label.
            const std::string shown = Lowered(ShownLabel(entry_->action.label));
            // Only accepted actions hold a label; a broken one leaves its label free. Problem adds
            // to the problems, not to the actions walked here, so the loop's references stay
            // valid.
            for (const UserAction& earlier : list_.actions)
                if (Lowered(ShownLabel(earlier.label)) == shown)
                    Problem(line, "the label \"" + entry_->action.label +
                                      "\" is taken by the action on line " + std::to_string(earlier.line));
        }
        if (!entry_->broken) list_.actions.push_back(std::move(entry_->action));
        entry_.reset();
    }

    UserActionList list_;
    std::optional<Entry> entry_;
};

// '*' any run of characters, '?' any one; letter case not significant.
bool Matches(std::string_view pattern, std::string_view text) {
    // Only the latest '*' is remembered. For *64 against ARM64 v64, the first 64 matches but text
    // remains, so the search resumes one character after that match began and finds the last 64.
    // Without a '*' the pattern must cover the whole text.
    std::size_t p = 0, t = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // The star takes in one more character and the rest of the pattern is tried again from
            // there.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left over match nothing; any other rest means the text was too short.
    return p == pattern.size();
}

}  // namespace

UserActionList ParseUserActions(std::string_view text) { return Parser().Parse(text); }

bool AppliesTo(const UserAction& action, const discovery::DeviceRecord& board) {
    if (action.infoPattern.empty()) return true;
    // The field may fill its array without a terminator, so the length is bounded by the array.
    const std::string_view info(board.deviceInfo, ::strnlen(board.deviceInfo, sizeof board.deviceInfo));
    return Matches(action.infoPattern, info);
}

std::string ShownLabel(std::string_view label) {
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // Skips the mark and keeps the character after it, even another '&'. A '&' at the very end
        // has nothing to mark and stays: A&&B& shows as A&B&.
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        out += label[i];
    }
    return out;
}

std::optional<std::vector<ArgumentPiece>> ArgumentPieces(std::string_view argument) {
    std::vector<ArgumentPiece> pieces;
    std::string text;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '{') {
            text += argument[i];
        } else if (i + 1 < argument.size() && argument[i + 1] == '{') {
            // Pairs are taken from the left: {{ip} is the plain text {ip}, while {{{ip} is a '{'
            // followed by the placeholder. A '}' outside a placeholder is ordinary text.
            text += argument[++i];
        } else {
            const std::size_t close = argument.find('}', i);
            if (close == std::string_view::npos) return std::nullopt;
            // Empty text makes no piece, so {ip} alone is one piece and an empty argument gives
            // none.
            if (!text.empty()) pieces.push_back({std::move(text), false});
            text.clear();
            pieces.push_back({std::string(argument.substr(i + 1, close - i - 1)), true});
            // The loop's own step then moves past the '}'.
            i = close;
        }
    }
    if (!text.empty()) pieces.push_back({std::move(text), false});
    return pieces;
}

bool UsesPlaceholder(const UserAction& action, std::string_view name) {
    for (const std::string& argument : action.arguments) {
        const auto pieces = ArgumentPieces(argument);
        // ParseUserActions refuses such arguments; in an action built otherwise, they count as
        // holding no placeholder.
        if (!pieces) continue;
        for (const ArgumentPiece& piece : *pieces)
            if (piece.placeholder && piece.text == name) return true;
    }
    return false;
}

}  // namespace sessions
