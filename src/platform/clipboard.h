#pragma once
// The desktop's clipboard, for text the user copies out of the program. Writing only: the
// program never reads what others put there.

#include <string>

namespace platform {

// Replaces the clipboard's text (and, where the desktop has one, the selection that a middle
// click pastes) with the 8-bit text in the user's locale encoding.
void CopyTextToClipboard(const std::string& text);

}  // namespace platform
