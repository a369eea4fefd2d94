#pragma once
// What happened to boards, gathered for desktop notifications: boards that went silent, came
// back, appeared for the first time or conflict. A flood must not raise a flood, so what is
// gathered goes out at most once every kGap, as one notification per kind at most (one board
// by name, several counted). It decides neither which boards are told nor how a notification
// is shown.

#include "discovery/heard_time.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace ui {

enum class NoticeKind { Silent, Back, Appeared, Conflict };
inline constexpr std::size_t kNoticeKindCount = 4;

struct Notification {
    std::string title;
    std::string body;
    friend bool operator==(const Notification&, const Notification&) = default;
};

class BoardNotices {
public:
    static constexpr std::chrono::seconds kGap{10};
    // Names listed in a summary; the rest are counted.
    static constexpr std::size_t kNamesListed = 3;

    // The board, by the name the user knows it by; twice in one gathering counts once.
    void Add(NoticeKind kind, const std::string& board);
    bool Pending() const;
    // When what is gathered may go out.
    discovery::HeardTime DueAt() const { return nextAt_; }
    // Once due, the notifications for what was gathered, which is then forgotten; before, none.
    std::vector<Notification> Take(discovery::HeardTime now);
    void Clear();

private:
    std::array<std::vector<std::string>, kNoticeKindCount> pending_;  // by NoticeKind
    discovery::HeardTime nextAt_{};
};

// The notification of these boards (at least one) for one kind.
Notification NotificationOf(NoticeKind kind, const std::vector<std::string>& boards);

}  // namespace ui
