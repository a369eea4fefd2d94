#include "ui/board_notices.h"

#include <algorithm>

namespace ui {

namespace {

struct KindText {
    const char* one;   // after the board's name
    const char* many;  // after the count
};

constexpr KindText kTexts[kNoticeKindCount] = {
    {"went silent", "boards went silent"},
    {"is heard again", "boards are heard again"},
    {"appeared", "boards appeared"},
    {"conflicts with another board", "boards conflict with others"},
};

}  // namespace

void BoardNotices::Add(NoticeKind kind, const std::string& board) {
    std::vector<std::string>& boards = pending_[static_cast<std::size_t>(kind)];
    if (std::find(boards.begin(), boards.end(), board) == boards.end()) boards.push_back(board);
}

bool BoardNotices::Pending() const {
    return std::any_of(pending_.begin(), pending_.end(), [](const auto& boards) { return !boards.empty(); });
}

std::vector<Notification> BoardNotices::Take(discovery::HeardTime now) {
    if (!Pending() || now < nextAt_) return {};
    std::vector<Notification> notifications;
    for (std::size_t kind = 0; kind < kNoticeKindCount; ++kind)
        if (!pending_[kind].empty()) notifications.push_back(NotificationOf(static_cast<NoticeKind>(kind), pending_[kind]));
    Clear();
    nextAt_ = now + kGap;
    return notifications;
}

void BoardNotices::Clear() {
    for (auto& boards : pending_) boards.clear();
}

Notification NotificationOf(NoticeKind kind, const std::vector<std::string>& boards) {
    const KindText& text = kTexts[static_cast<std::size_t>(kind)];
    if (boards.size() == 1) return {boards.front() + " " + text.one, "Tarnlight"};
    Notification notification{std::to_string(boards.size()) + " " + text.many, {}};
    const std::size_t listed = std::min(boards.size(), BoardNotices::kNamesListed);
    for (std::size_t i = 0; i < listed; ++i) notification.body.append(i == 0 ? "" : ", ").append(boards[i]);
    if (boards.size() > listed) notification.body.append(" and ").append(std::to_string(boards.size() - listed)).append(" more");
    return notification;
}

}  // namespace ui
