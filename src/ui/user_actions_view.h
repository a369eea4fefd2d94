#pragma once
// The dialog that edits the user's own actions: their file's text in a plain text editor,
// OK and Cancel. One view per toolkit.

#include <optional>
#include <string>

namespace ui {

class UserActionsView {
public:
    virtual ~UserActionsView() = default;
    // Runs the dialog modally with the text until OK, Cancel (Escape, the close box) or the
    // program's end; OK gives the edited text.
    virtual std::optional<std::string> Edit(const std::string& text) = 0;
};

}  // namespace ui
