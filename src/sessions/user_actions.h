#pragma once
// The user's own actions, as their file keeps them: a label, a program and its arguments with
// placeholders ({ip}, {host}, {mac}, {user}, {info}, {name}), in a terminal or not, for every
// board or those whose info text matches a pattern. Reading the text never loses an entry: a
// broken one is reported with its line and skipped, and the text itself is left as it is.

#include "discovery/device_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sessions {

struct UserAction {
    std::string label;
    std::string program;
    std::vector<std::string> arguments;  // as written, placeholders not yet replaced
    bool inTerminal = false;
    std::string infoPattern;  // '*' and '?' wildcards; empty: every board
    int line = 0;             // where the entry starts in its file
};

struct UserActionProblem {
    int line = 0;
    std::string reason;
};

struct UserActionList {
    std::vector<UserAction> actions;
    std::vector<UserActionProblem> problems;
};

// The file's name among the program's files (platform/data_file.h).
inline constexpr const char* kUserActionsFile = "actions.ini";

UserActionList ParseUserActions(std::string_view text);
// The text a new actions file starts with: commented examples (a web page, a serial
// console, ssh-copy-id).
const std::string& UserActionExamples();
// Whether the action is offered for this board (its info text matches the pattern).
bool AppliesTo(const UserAction& action, const discovery::DeviceRecord& board);

// The label as a menu shows it: "&Web page" is "Web page", "&&" an ampersand.
std::string ShownLabel(std::string_view label);

// An argument as written, cut at its placeholders: "http://{ip}/" is the text "http://", the
// placeholder "ip", the text "/". "{{" is a '{' of the text. Nothing when a '{' is not closed.
struct ArgumentPiece {
    std::string text;  // the text, or the placeholder's name without its braces
    bool placeholder = false;
};
std::optional<std::vector<ArgumentPiece>> ArgumentPieces(std::string_view argument);
// Whether any of the action's arguments holds the placeholder (its name without braces).
bool UsesPlaceholder(const UserAction& action, std::string_view name);

}  // namespace sessions
