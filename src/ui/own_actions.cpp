#include "ui/own_actions.h"

#include "platform/data_file.h"
#include "platform/error_codes.h"
#include "sessions/user_action_run.h"

namespace ui {

namespace {

constexpr std::size_t kLargestFile = 1024 * 1024;

std::string FilePath() { return platform::DataFilePath(sessions::kUserActionsFile); }

}  // namespace

void OwnActions::Load() {
    const platform::Result<std::string> text =
        platform::ReadDataFile(sessions::kUserActionsFile, kLargestFile);
    if (text) {
        Take(*text);
        return;
    }
    list_ = {};
    skipped_ = 0;
    problems_.clear();
    if (text.error() != platform::errors::kNotFound)
        problems_ = "Your own actions could not be read from " + FilePath() + ": " +
                    platform::errors::Describe(text.error());
}

void OwnActions::Take(const std::string& text) {
    list_ = sessions::ParseUserActions(text);
    problems_.clear();
    skipped_ = list_.problems.size();
    if (list_.problems.empty()) return;
    problems_ = "These entries of " + FilePath() + " are skipped until they are mended:";
    for (const sessions::UserActionProblem& problem : list_.problems)
        problems_ += "\nLine " + std::to_string(problem.line) + ": " + problem.reason;
}

std::string OwnActions::ProblemNote() const {
    if (problems_.empty()) return {};
    if (skipped_ == 0) return "own actions unreadable: " + FilePath();
    return (skipped_ == 1 ? "1 own action skipped: " : std::to_string(skipped_) + " own actions skipped: ") +
           FilePath();
}

std::vector<std::string> OwnActions::Labels() const {
    std::vector<std::string> labels;
    for (const sessions::UserAction& action : list_.actions) labels.push_back(action.label);
    return labels;
}

// One flag for each action, in the order of Labels, so a label's index also finds its flag.
std::vector<bool> OwnActions::OfferedFor(const discovery::DeviceRecord& board) const {
    std::vector<bool> offered;
    for (const sessions::UserAction& action : list_.actions)
        offered.push_back(sessions::AppliesTo(action, board));
    return offered;
}

bool OwnActions::Edit(UserActionsView& view, sessions::Outcome& outcome) {
    const platform::Result<std::string> text =
        platform::ReadDataFile(sessions::kUserActionsFile, kLargestFile);
    if (!text && text.error() != platform::errors::kNotFound) {
        // What cannot be read is not offered for editing, so it is never written over.
        outcome.Fail("Your own actions could not be read from " + FilePath() + ": " +
                     platform::errors::Describe(text.error()));
        return false;
    }
    const std::optional<std::string> edited = view.Edit(text ? *text : sessions::UserActionExamples(), problems_);
    if (!edited) return false;
    if (const platform::Status saved = platform::ReplaceDataFile(sessions::kUserActionsFile, *edited);
        !saved) {
        outcome.Fail("Your own actions could not be saved to " + FilePath() + ": " +
                     platform::errors::Describe(saved.error()));
        return false;
    }
    Take(*edited);
    return true;
}

sessions::Outcome OwnActions::Run(std::size_t index, const discovery::DeviceRecord& board) const {
    if (index >= list_.actions.size() || !sessions::AppliesTo(list_.actions[index], board)) return {};
    // A copy: an edit in a nested loop may replace the list while the action runs.
    const sessions::UserAction action = list_.actions[index];
    return sessions::RunUserAction(action, board);
}

}  // namespace ui
