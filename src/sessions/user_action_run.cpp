#include "sessions/user_action_run.h"

#include "discovery/announcement.h"
#include "discovery/visible_text.h"
#include "platform/command_text.h"
#include "sessions/host_name.h"
#include "sessions/target_user.h"

#include <cstring>
#include <optional>

namespace sessions {

namespace {

// The length is bounded by the field, so one without a zero byte gives all 64 characters instead
// of reading past its end.
std::string FieldText(const char (&field)[64]) { return std::string(field, ::strnlen(field, sizeof field)); }

// Shown as it is, or refused: a control or invisible character could hide what the program
// gets, or end its argument early.
bool ShowsAsItIs(const std::string& text) { return discovery::PlainText(text).has_value(); }

// Callers must test the refusal, not the text: an empty text is a usable value, as with a board
// whose info field is empty.
struct Value {
    std::string text;
    std::string refusal;  // why the value cannot be used; empty when it can
};

Value PlaceholderValue(const std::string& name, const discovery::DeviceRecord& board,
                       const std::string& user) {
    if (name == "ip") {
        if (board.ipAddress == 0) return {{}, "the board has no address"};
        return {discovery::FormatDottedAddress(board.ipAddress), {}};
    }
    if (name == "host") {
        if (!IsValidHostName(board.ident)) return {{}, "the board's host name is not a valid host name"};
        return {FieldText(board.ident), {}};
    }
    if (name == "mac") return {discovery::FormatMacText(board), {}};
    if (name == "user") {
        if (user.empty() || !ShowsAsItIs(user))
            return {{}, "the target user name is empty or holds control characters"};
        return {user, {}};
    }
    if (name == "info" || name == "name") {
        // As the window shows it: sent as UTF-8, it is the program's 8-bit text all the same.
        const std::optional<std::string> text =
            discovery::PlainText(FieldText(name == "info" ? board.deviceInfo : board.deviceName));
        if (!text)
            return {{}, "the board's " + std::string(name == "info" ? "info text" : "device name") +
                            " holds control or invisible characters"};
        return {*text, {}};
    }
    return {{}, "{" + name + "} is no placeholder"};
}

// The argument with its placeholders replaced, or why it cannot be made.
Value ExpandArgument(const std::string& argument, const discovery::DeviceRecord& board,
                     const std::string& user) {
    const auto pieces = ArgumentPieces(argument);
    if (!pieces) return {{}, "an argument has a '{' without its '}'"};
    std::string out;
    for (const ArgumentPiece& piece : *pieces) {
        if (!piece.placeholder) {
            out += piece.text;
            continue;
        }
        const Value value = PlaceholderValue(piece.text, board, user);
        if (!value.refusal.empty()) return value;
        // Where the program looks for its options, a value must not be read as one.
        if (out.empty() && !value.text.empty() && value.text.front() == '-')
            return {{}, "{" + piece.text + "} begins with '-' at the start of an argument, where "
                        "the program would read it as an option"};
        out += value.text;
    }
    return {out, {}};
}

// The command with its placeholders as written: never a refused value.
std::string WrittenCommand(const UserAction& action) {
    std::vector<std::string> words{action.program};
    words.insert(words.end(), action.arguments.begin(), action.arguments.end());
    return platform::CommandText(words);
}

}  // namespace

std::variant<platform::ProgramStart, std::string> ExpandUserAction(
    const UserAction& action, const discovery::DeviceRecord& board, const std::string& user) {
    // The program is taken as written; placeholders are replaced in the arguments only.
    platform::ProgramStart start{action.program, {}, action.inTerminal, {}};
    for (const std::string& argument : action.arguments) {
        Value value = ExpandArgument(argument, board, user);
        if (!value.refusal.empty()) return value.refusal;
        // One written argument stays one element, even when its value is empty or holds spaces.
        start.arguments.push_back(std::move(value.text));
    }
    return start;
}

Outcome RunUserAction(const UserAction& action, const discovery::DeviceRecord& board) {
    Outcome outcome;
    const std::string user = UsesPlaceholder(action, "user") ? ReadTargetUser(outcome) : std::string();
    const auto expanded = ExpandUserAction(action, board, user);
    const std::string label = ShownLabel(action.label);
    if (const auto* refusal = std::get_if<std::string>(&expanded)) {
        outcome.Fail("The action \"" + label + "\" was not started: " + *refusal +
                     ".\n\nIt would have run: " + WrittenCommand(action));
        return outcome;
    }
    const platform::StartReport report = platform::StartProgram(std::get<platform::ProgramStart>(expanded));
    if (!report.started())
        outcome.Fail("The action \"" + label + "\" could not be started: " + report.reason +
                     " (error " + std::to_string(report.error()) + ").\n\nIt tried to run: " +
                     report.command);
    return outcome;
}

}  // namespace sessions
