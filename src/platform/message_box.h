#pragma once
// Modal message boxes, captioned with the application title and owned by the main dialog
// while it exists: a message with a single OK button, or a question answered Yes or No. They
// return when the user dismisses them; the caller's events (sockets, timers) go on being
// handled meanwhile.

#include <string>

namespace platform {

enum class MessageIcon { None, Warning };

void ShowMessageBox(const std::string& text, MessageIcon icon);

// Every failure the program reports goes through this one.
inline void ShowMessage(const std::string& text) { ShowMessageBox(text, MessageIcon::Warning); }

enum class Answer { Yes, No };

// A question with the warning icon and the buttons Yes and No; No is the default and what
// closing the box answers, so that only a deliberate Yes agrees.
Answer AskQuestion(const std::string& text);

}  // namespace platform
