#pragma once
// Modal message boxes with a single OK button, captioned with the application title and
// owned by the main dialog while it exists. They return when the user dismisses them; the
// caller's events (sockets, timers) go on being handled meanwhile.

#include <string>

namespace platform {

enum class MessageIcon { None, Warning };

void ShowMessageBox(const std::string& text, MessageIcon icon);

// Every failure the program reports goes through this one.
inline void ShowMessage(const std::string& text) { ShowMessageBox(text, MessageIcon::Warning); }

}  // namespace platform
