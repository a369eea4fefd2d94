#pragma once
// Dismisses the modal message boxes a test provokes and records what they showed. While it
// exists it looks for an open message box every few milliseconds, from inside whatever loop
// is running (the box's own included), and presses its OK button, or for a question the
// button of the answer set (No unless told).

#include "platform/message_box.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CaughtMessage {
    std::string text;
    std::string caption;
    platform::MessageIcon icon;
    bool ownedByWindow;  // the box had an owner window
    bool question = false;  // Yes and No buttons instead of OK
};

class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CaughtMessage>& messages() const { return messages_; }
    std::vector<std::string> texts() const;
    // Runs before the box is dismissed, inside its nested loop.
    void setOnOpen(std::function<void(const CaughtMessage&)> fn) { onOpen_ = std::move(fn); }
    // The answer given to the questions from now on; the open callback may change it.
    void setAnswer(platform::Answer answer) { answer_ = answer; }
    platform::Answer answer() const { return answer_; }

    // For the backend's watch: a box was found open; it is dismissed after this returns.
    void caught(const CaughtMessage& message);

private:
    class Watch;  // the backend's look for open boxes
    std::unique_ptr<Watch> watch_;
    std::vector<CaughtMessage> messages_;
    std::function<void(const CaughtMessage&)> onOpen_;
    platform::Answer answer_ = platform::Answer::No;
};
