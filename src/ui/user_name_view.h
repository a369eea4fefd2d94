#pragma once
// The target-user dialog ("Tarnlight - SSH User") as its presenter sees it: a name to show
// and edit, checked as it is typed, and the name the user confirmed. One view per toolkit.

#include <string>

namespace ui {

class UserNameViewEvents {
public:
    virtual ~UserNameViewEvents() = default;
    // OK: the dialog has closed with this text.
    virtual void NameConfirmed(const std::string& name) = 0;
    // The field's text, as shown first and after each change: why it cannot be stored, which
    // the dialog shows under the field with OK unavailable; empty when it can be.
    virtual std::string NameProblem(const std::string& name) = 0;
};

class UserNameView {
public:
    virtual ~UserNameView() = default;
    // Runs the dialog modally with the name in its field until OK, Cancel (Escape, the close
    // box) or the program's end; OK reports the edited text before this returns.
    virtual void Run(const std::string& name, UserNameViewEvents& events) = 0;
};

}  // namespace ui
