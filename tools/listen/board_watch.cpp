/*
 * Keeps a map of boards by address beside a list of the ones still heard, oldest hearing first.
 * Hear moves a board to the list's back, GoneSilent takes expired ones off its front, and
 * NextSilence needs to look at the front alone. That order holds only while the caller's times do
 * not run backwards.
 */
#include "board_watch.h"

std::optional<WatchReport> BoardWatch::Hear(const discovery::DeviceRecord& record, discovery::HeardTime now) {
    const auto found = boards_.find(record.ipAddress);
    if (found == boards_.end()) {
        // Silent boards keep their entry, so they count towards the limit too.
        if (boards_.size() >= kMaxBoards) return std::nullopt;
        heardOrder_.push_back(record.ipAddress);
        Board& board = boards_.emplace(record.ipAddress, Board{record, now, now, false, std::prev(heardOrder_.end())})
                           .first->second;
        return ReportOf(WatchEvent::Heard, board, now);
    }
    Board& board = found->second;
    board.lastHeard = now;
    if (!board.silent) {
        // Splicing moves the node itself, so inHeardOrder stays valid.
        heardOrder_.splice(heardOrder_.end(), heardOrder_, board.inHeardOrder);
        return std::nullopt;
    }
    board.silent = false;
    heardOrder_.push_back(record.ipAddress);
    board.inHeardOrder = std::prev(heardOrder_.end());
    return ReportOf(WatchEvent::Back, board, now);
}

std::vector<WatchReport> BoardWatch::GoneSilent(discovery::HeardTime now) {
    std::vector<WatchReport> reports;
    while (!heardOrder_.empty()) {
        Board& board = boards_.at(heardOrder_.front());
        // The boards behind this one were heard no earlier, so the scan can end here.
        if (now - board.lastHeard <= silentAfter_) break;
        board.silent = true;
        heardOrder_.pop_front();
        reports.push_back(ReportOf(WatchEvent::Silent, board, now));
    }
    return reports;
}

std::optional<discovery::HeardTime> BoardWatch::NextSilence() const {
    if (heardOrder_.empty()) return std::nullopt;
    return boards_.at(heardOrder_.front()).lastHeard + silentAfter_;
}

WatchReport BoardWatch::ReportOf(WatchEvent event, const Board& board, discovery::HeardTime now) const {
    return {event, now, board.record, board.firstHeard, board.lastHeard};
}
