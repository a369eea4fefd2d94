/*
 * Records each box the backend's watch reports, then hands the stored copy to the test's callback.
 */
#include "support/message_box_catcher.h"

std::vector<std::string> MessageBoxCatcher::texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages_) out.push_back(m.text);
    return out;
}

void MessageBoxCatcher::caught(const CaughtMessage& message) {
    messages_.push_back(message);
    if (onOpen_) onOpen_(messages_.back());
}
