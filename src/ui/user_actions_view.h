#pragma once
// The dialog that edits the user's own actions: their file's text in a plain text editor, what
// is wrong with it above the editor, OK and Cancel. One view per toolkit.

#include <optional>
#include <string>

namespace ui {

class UserActionsView {
public:
    virtual ~UserActionsView() = default;
    // Runs the dialog modally with the text until OK, Cancel (Escape, the close box) or the
    // program's end; OK gives the edited text. Problems: why entries of the text are skipped,
    // shown above the editor; empty: nothing is shown there.
    virtual std::optional<std::string> Edit(const std::string& text, const std::string& problems) = 0;
};

}  // namespace ui
