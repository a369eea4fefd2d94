#pragma once
// Runs gio (found on PATH) with its standard streams on pipes. "gio mount" prints each
// question GVfs asks on its standard output ("User [guest]: ", "Domain [WORKGROUP]: ",
// "Password: ") and reads the answer as a line from its standard input; the answers are
// given here from the login, the password only when it is asked for. Expects the C locale's
// messages (main sets it), since the questions are told apart by their words.

#include "password_prompt.h"

#include <string>
#include <vector>

struct MountAnswers {
    std::string user;
    std::string domain;
    PasswordPrompt* password = nullptr;  // asked only when GVfs asks
};

enum class MountOutcome {
    Mounted,
    AlreadyMounted,   // nothing new: the mount was there before
    PasswordRefused,  // GVfs asked again after the password: it was not accepted
    Failed,
};

struct MountResult {
    MountOutcome outcome = MountOutcome::Failed;
    std::string message;  // gio's own words for a failure
};

MountResult MountLocation(const std::string& location, MountAnswers& answers);

// gio's standard output for the arguments; false with gio's words when it failed.
bool RunGio(const std::vector<std::string>& args, std::string* output);
