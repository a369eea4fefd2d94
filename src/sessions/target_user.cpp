#include "sessions/target_user.h"

#include "platform/error_codes.h"
#include "platform/settings_store.h"
#include "sessions/console_launch.h"
#include "sessions/settings_table.h"

namespace sessions {

namespace {

std::string RepairTargetUser(Outcome& outcome) {
    outcome.Add(StoreTargetUser(settings::kTargetUser.defaultText));
    return settings::kTargetUser.defaultText;
}

// A store that cannot be read is not a missing name: it is reported, and never repaired, as
// the repair would write over what may hold the user's name.
std::string ReportUnreadableStore(int code, Outcome& outcome) {
    const platform::StoreProblem problem =
        platform::DescribeStoreProblem(SectionOf(settings::kTargetUser.section), code);
    outcome.Fail(ComposeMessage("Settings could not be read from %s: %s",
                                problem.place.c_str(), problem.reason.c_str()));
    return settings::kTargetUser.defaultText;
}

}  // namespace

std::string ReadTargetUser(Outcome& outcome) {
    // A value is only ever replaced whole, so a read racing another copy's write sees the old
    // name or the new one and never repairs it.
    platform::Result<std::string> stored = ReadSetting(settings::kTargetUser);
    if (!stored && stored.error() != platform::errors::kNotFound)
        return ReportUnreadableStore(stored.error(), outcome);
    if (!stored) return RepairTargetUser(outcome);
    // Up to the first zero byte, as the name's text ends there.
    const std::string name = stored.value().substr(0, stored.value().find('\0'));
    if (name.empty()) return RepairTargetUser(outcome);
    return name;
}

std::string LoginOrTargetUser(const std::string& login, Outcome& outcome) {
    return login.empty() ? ReadTargetUser(outcome) : login;
}

Outcome StoreTargetUser(const std::string& name) {
    Outcome outcome;
    const std::string value = name.empty() ? std::string(settings::kTargetUser.defaultText) : name;
    const platform::Status stored = WriteSetting(settings::kTargetUser, value);
    if (!stored)
        outcome.Fail(ComposeMessage("Username could not be stored to registry! %s Error: %d",
                                    value.c_str(), stored.error()));
    return outcome;
}

}  // namespace sessions
