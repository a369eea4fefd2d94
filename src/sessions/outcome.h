#pragma once
// What an operation has to tell the user once it has returned: the failures it met, in the
// order it met them, each shown as a warning. It shows nothing itself: whoever started the
// operation (the presenter) shows them through its view.

#include <string>
#include <utility>
#include <vector>

namespace sessions {

struct Outcome {
    std::vector<std::string> failures;

    void Fail(std::string text) { failures.push_back(std::move(text)); }
    // What a later step met comes after what this one met.
    void Add(const Outcome& later) {
        failures.insert(failures.end(), later.failures.begin(), later.failures.end());
    }
    bool Quiet() const { return failures.empty(); }
};

// How a session asks the user something, and tells what came of it, after its action has
// returned (the Remote Desktop client ends on a changed certificate long after it started).
class SessionPrompt {
public:
    virtual ~SessionPrompt() = default;
    // A Yes/No question; No is the default and what closing it answers. True for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
    virtual void Tell(const Outcome& outcome) = 0;
};

}  // namespace sessions
