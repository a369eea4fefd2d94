#include "discovery/device_list.h"

#include "discovery/announcement.h"
#include "discovery/board_filter.h"
#include "discovery/visible_text.h"

#include <algorithm>
#include <cstring>

namespace discovery {

namespace {

std::uint64_t MacKey(const DeviceRecord& record) {
    return std::uint64_t{record.macAddress[0]} | std::uint64_t{record.macAddress[1]} << 16 |
           std::uint64_t{record.macAddress[2]} << 32;
}

std::string_view Field(const char (&text)[64]) {
    return {text, strnlen(text, sizeof text)};
}

// The same board: the same MAC and the same host name.
bool SameBoard(const DeviceRecord& a, const DeviceRecord& b) {
    return MacKey(a) == MacKey(b) && Field(a.ident) == Field(b.ident);
}

}  // namespace

bool DeviceList::FindDeviceByAddress(std::uint32_t address) const {
    return byAddress_.count(address) != 0;
}

std::optional<BoardId> DeviceList::AddDevice(const DeviceRecord& record, HeardTime now) {
    if (IsFull() || byAddress_.count(record.ipAddress) != 0) return std::nullopt;
    const BoardId board{++lastSerial_};
    ListedBoard listed{record, now, now, false, std::nullopt, SearchText(record)};
    boards_.emplace(board.serial, std::move(listed));
    Index(board.serial, record);
    return board;
}

Heard DeviceList::Hear(const DeviceRecord& record, HeardTime now) {
    const auto at = byAddress_.find(record.ipAddress);
    if (at != byAddress_.end()) {
        ListedBoard& listed = boards_.at(at->second);
        const BoardId board{at->second};
        if (listed.remembered) {
            // A board remembered from before yields to what is heard now, keeping its row.
            Forget(board.serial, listed.record);
            listed = {record, now, now, false, std::nullopt, SearchText(record)};
            Index(board.serial, record);
            return {HeardKind::Listed, board};
        }
        if (SameBoard(listed.record, record)) {
            listed.lastHeard = now;
            return {HeardKind::Again, board};
        }
        listed.claimedBy = AddressClaim{FormatMacText(record), VisibleText(Field(record.ident)), now};
        return {HeardKind::Claimed, board};
    }
    const std::optional<BoardId> board = AddDevice(record, now);
    if (!board) return {};
    return {HeardKind::Listed, *board};
}

std::optional<BoardId> DeviceList::Remember(const DeviceRecord& record, HeardTime firstHeard,
                                            HeardTime lastHeard) {
    const std::optional<BoardId> board = AddDevice(record, lastHeard);
    if (!board) return std::nullopt;
    ListedBoard& listed = boards_.at(board->serial);
    listed.firstHeard = firstHeard;
    listed.remembered = true;
    return board;
}

const DeviceRecord* DeviceList::Find(BoardId board) const {
    const ListedBoard* listed = FindListed(board);
    return listed ? &listed->record : nullptr;
}

const ListedBoard* DeviceList::FindListed(BoardId board) const {
    const auto found = boards_.find(board.serial);
    return found == boards_.end() ? nullptr : &found->second;
}

std::vector<BoardId> DeviceList::Boards() const {
    std::vector<BoardId> all;
    all.reserve(boards_.size());
    for (const auto& [serial, listed] : boards_) all.push_back(BoardId{serial});
    return all;
}

std::vector<BoardId> DeviceList::SameMac(BoardId board) const {
    std::vector<BoardId> others;
    const ListedBoard* listed = FindListed(board);
    if (!listed || MacKey(listed->record) == 0) return others;
    const auto [first, last] = byMac_.equal_range(MacKey(listed->record));
    for (auto it = first; it != last; ++it)
        if (it->second != board.serial) others.push_back(BoardId{it->second});
    return others;
}

bool DeviceList::IsCurrent(BoardId board) const {
    const ListedBoard* listed = FindListed(board);
    if (!listed) return false;
    for (const BoardId other : SameMac(board)) {
        const ListedBoard& twin = boards_.at(other.serial);
        // Heard later, or at the same time and listed later.
        if (twin.lastHeard > listed->lastHeard ||
            (twin.lastHeard == listed->lastHeard && other.serial > board.serial))
            return false;
    }
    return true;
}

bool DeviceList::IsSilent(BoardId board, HeardTime now, std::chrono::seconds threshold) const {
    const ListedBoard* listed = FindListed(board);
    return listed && (listed->remembered || now - listed->lastHeard > threshold);
}

std::vector<BoardId> DeviceList::Silent(HeardTime now, std::chrono::seconds threshold) const {
    std::vector<BoardId> silent;
    for (const auto& [serial, listed] : boards_)
        if (IsSilent(BoardId{serial}, now, threshold)) silent.push_back(BoardId{serial});
    return silent;
}

int DeviceList::ConflictCount() const {
    return static_cast<int>(std::count_if(boards_.begin(), boards_.end(), [](const auto& entry) {
        return entry.second.claimedBy.has_value();
    }));
}

void DeviceList::Index(std::uint64_t serial, const DeviceRecord& record) {
    byAddress_.emplace(record.ipAddress, serial);
    if (MacKey(record) != 0) byMac_.emplace(MacKey(record), serial);
}

void DeviceList::Forget(std::uint64_t serial, const DeviceRecord& record) {
    byAddress_.erase(record.ipAddress);
    const auto [first, last] = byMac_.equal_range(MacKey(record));
    for (auto it = first; it != last; ++it)
        if (it->second == serial) {
            byMac_.erase(it);
            break;
        }
}

bool DeviceList::Remove(BoardId board) {
    const auto found = boards_.find(board.serial);
    if (found == boards_.end()) return false;
    Forget(board.serial, found->second.record);
    boards_.erase(found);
    return true;
}

void DeviceList::ClearDevices() {
    boards_.clear();
    byAddress_.clear();
    byMac_.clear();
}

}  // namespace discovery
