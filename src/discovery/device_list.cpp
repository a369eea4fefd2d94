#include "discovery/device_list.h"

#include "discovery/announcement.h"
#include "discovery/board_filter.h"
#include "discovery/visible_text.h"

#include <algorithm>

namespace discovery {

namespace {

// Packs the three words into 48 bits, word 0 lowest: 02:1A:2B:3C:4D:5E gives 0x5E4D3C2B1A02. Each
// word is widened first, since a shift by 32 would not fit an int. An all-zero MAC gives 0, the
// key that JoinMacGroup refuses.
std::uint64_t MacKey(const DeviceRecord& record) {
    return std::uint64_t{record.macAddress[0]} | std::uint64_t{record.macAddress[1]} << 16 |
           std::uint64_t{record.macAddress[2]} << 32;
}

std::string_view Field(const char (&text)[64]) {
    return {text, strnlen(text, sizeof text)};
}

bool IsRemote(const ListedBoard& listed) { return !listed.site.empty(); }

// Silent longer than the threshold, or remembered and not heard in this run; a board of
// another network once its message has expired.
bool SilentAt(const ListedBoard& listed, HeardTime now, std::chrono::seconds threshold) {
    // The expiry moment itself already counts as silent, whereas a board heard here is still not
    // silent at exactly the threshold.
    if (IsRemote(listed)) return now >= listed.expiresAt;
    return listed.remembered || now - listed.lastHeard > threshold;
}

// A site's name is one topic level and holds no zero byte: the pair is told apart.
std::string RemoteKey(const std::string& site, const std::string& key) { return site + '\0' + key; }

// Host names are looked up letter case aside, as the network's name service does; a name is
// shared within one network only. Empty for a board that takes part in no name group.
std::string NameKey(const ListedBoard& listed) {
    const std::string_view name = Field(listed.record.ident);
    if (listed.remembered || name.empty()) return {};
    std::string key = listed.site;
    key.push_back('\0');
    for (const char c : name) key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return key;
}

// Two boards of one name are one board only when a MAC says so.
bool OtherBoard(std::uint64_t macA, std::uint64_t macB) { return macA == 0 || macA != macB; }

}  // namespace

bool DeviceList::FindDeviceByAddress(std::uint32_t address) const {
    return byAddress_.count(address) != 0;
}

std::optional<BoardId> DeviceList::AddDevice(const DeviceRecord& record, HeardTime now) {
    if (IsFull() || byAddress_.count(record.ipAddress) != 0) return std::nullopt;
    return List(record, now, now, false);
}

Heard DeviceList::Hear(const DeviceRecord& record, HeardTime now) {
    const auto at = byAddress_.find(record.ipAddress);
    if (at == byAddress_.end()) {
        if (IsFull()) return {};
        return {HeardKind::Listed, List(record, now, now, false)};
    }
    const std::uint64_t serial = at->second;
    ListedBoard& listed = boards_.at(serial);
    if (listed.remembered) {
        // What is heard now decides the record, as if the remembered board had not been listed
        // (nothing claims a remembered board: the first announcement replaces it).
        std::string before = Renamed(listed.record, record) ? VisibleText(Field(listed.record.ident)) : std::string();
        LeaveMacGroup(serial);
        listed = ListedBoard{record, now, now, false, std::nullopt, SearchText(record), {}, {}, {}, std::move(before)};
        JoinMacGroup(serial);
        JoinNameGroup(serial);
        return {HeardKind::Listed, BoardId{serial}};
    }
    if (Renamed(listed.record, record)) {
        // Its MAC, and so its MAC group, stays; its name group is the new name's.
        Heard heard{HeardKind::Again, BoardId{serial}};
        LeaveNameGroup(serial, &heard.regrouped);
        listed.renamedFrom = VisibleText(Field(listed.record.ident));
        listed.record = record;
        listed.searchText = SearchText(record);
        JoinNameGroup(serial);
        MarkHeard(serial, listed, now);
        return heard;
    }
    if (SameBoard(listed.record, record)) {
        MarkHeard(serial, listed, now);
        return {HeardKind::Again, BoardId{serial}};
    }
    if (!listed.claimedBy) ++claimed_;
    listed.claimedBy = AddressClaim{FormatMacText(record), VisibleText(Field(record.ident)), now};
    return {HeardKind::Claimed, BoardId{serial}};
}

Heard DeviceList::HearRemote(const RemoteBoard& board) {
    const std::string remoteKey = RemoteKey(board.site, board.key);
    ListedBoard listed{board.record, board.firstHeard, board.lastHeard, false, std::nullopt,
                       SearchText(board.record, board.site), board.site, board.key, board.expiresAt};
    const auto at = byRemote_.find(remoteKey);
    if (at != byRemote_.end()) {
        Heard heard{HeardKind::Again, BoardId{at->second}};
        ListedBoard& before = boards_.at(at->second);
        listed.renamedFrom = Renamed(before.record, listed.record) ? VisibleText(Field(before.record.ident))
                                                                    : std::move(before.renamedFrom);
        // Most messages only say it is still there: its name group stays as it was.
        const bool regroup = NameKey(before) != NameKey(listed) || MacKey(before.record) != MacKey(listed.record);
        if (regroup) LeaveNameGroup(at->second, &heard.regrouped);
        before = std::move(listed);
        if (regroup) JoinNameGroup(at->second);
        return heard;
    }
    if (IsFull()) return {};
    const BoardId id{++lastSerial_};
    boards_.emplace(id.serial, std::move(listed));
    byRemote_.emplace(remoteKey, id.serial);
    JoinNameGroup(id.serial);
    return {HeardKind::Listed, id};
}

std::optional<BoardId> DeviceList::Remember(const DeviceRecord& record, HeardTime firstHeard,
                                            HeardTime lastHeard) {
    if (IsFull() || byAddress_.count(record.ipAddress) != 0) return std::nullopt;
    return List(record, firstHeard, lastHeard, true);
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
    // A board of another network may carry a MAC that has a group here, so it is turned away
    // before the lookup.
    if (!listed || IsRemote(*listed)) return others;
    const auto group = byMac_.find(MacKey(listed->record));
    if (group == byMac_.end()) return others;
    if (group->second.first != board.serial) others.push_back(BoardId{group->second.first});
    for (const std::uint64_t serial : group->second.others)
        if (serial != board.serial) others.push_back(BoardId{serial});
    return others;
}

std::vector<BoardId> DeviceList::SameHostName(BoardId board) const {
    std::vector<BoardId> others;
    const ListedBoard* listed = FindListed(board);
    if (!listed) return others;
    const auto group = byName_.find(NameKey(*listed));
    if (group == byName_.end() || group->second.others.empty()) return others;
    const std::uint64_t mac = MacKey(listed->record);
    const auto add = [&](std::uint64_t serial) {
        if (serial != board.serial && OtherBoard(mac, MacKey(boards_.at(serial).record)))
            others.push_back(BoardId{serial});
    };
    add(group->second.first);
    for (const std::uint64_t serial : group->second.others) add(serial);
    return others;
}

bool DeviceList::IsCurrent(BoardId board) const {
    const ListedBoard* listed = FindListed(board);
    if (!listed) return false;
    if (IsRemote(*listed)) return true;
    const auto group = byMac_.find(MacKey(listed->record));
    // No group means an all-zero MAC, which is shared with none and so counts as current.
    return group == byMac_.end() || group->second.current == board.serial;
}

bool DeviceList::IsSilent(BoardId board, HeardTime now, std::chrono::seconds threshold) const {
    const ListedBoard* listed = FindListed(board);
    return listed && SilentAt(*listed, now, threshold);
}

std::vector<BoardId> DeviceList::Silent(HeardTime now, std::chrono::seconds threshold) const {
    std::vector<BoardId> silent;
    for (const auto& [serial, listed] : boards_)
        if (SilentAt(listed, now, threshold)) silent.push_back(BoardId{serial});
    return silent;
}

bool DeviceList::Remove(BoardId board) {
    const auto found = boards_.find(board.serial);
    if (found == boards_.end()) return false;
    LeaveNameGroup(board.serial, nullptr);
    if (IsRemote(found->second)) {
        // It holds no address here and is in no MAC group.
        byRemote_.erase(RemoteKey(found->second.site, found->second.remoteKey));
        boards_.erase(found);
        return true;
    }
    LeaveMacGroup(board.serial);
    claimed_ -= found->second.claimedBy ? 1 : 0;
    byAddress_.erase(found->second.record.ipAddress);
    boards_.erase(found);
    return true;
}

void DeviceList::ClearDevices() {
    boards_.clear();
    byAddress_.clear();
    byMac_.clear();
    byRemote_.clear();
    byName_.clear();
    claimed_ = 0;
    sharingMac_ = 0;
    sharingName_ = 0;
}

BoardId DeviceList::List(const DeviceRecord& record, HeardTime firstHeard, HeardTime lastHeard,
                         bool remembered) {
    const BoardId board{++lastSerial_};
    boards_.emplace(board.serial,
                    ListedBoard{record, firstHeard, lastHeard, remembered, std::nullopt, SearchText(record), {}, {}, {}});
    byAddress_.emplace(record.ipAddress, board.serial);
    JoinMacGroup(board.serial);
    JoinNameGroup(board.serial);
    return board;
}

// Keeps the group's current board right without scanning it in the usual case. If A was heard at
// 10:00 and B at 9:58, and A is then heard at 9:55 by a clock set back, B becomes current.
void DeviceList::MarkHeard(std::uint64_t serial, ListedBoard& listed, HeardTime now) {
    const bool earlier = now < listed.lastHeard;  // the clock was set back
    listed.lastHeard = now;
    const auto group = byMac_.find(MacKey(listed.record));
    if (group == byMac_.end() || group->second.current == serial) {
        // Another board of the MAC may now count as heard later: look again.
        if (group != byMac_.end() && earlier) FindCurrent(group->second);
        return;
    }
    // Comparing with the current board is enough, as it already ranks above the rest of the group.
    if (HeardLater(serial, group->second.current)) group->second.current = serial;
}

// Heard later, or at the same time and listed later.
bool DeviceList::HeardLater(std::uint64_t a, std::uint64_t b) const {
    const HeardTime ta = boards_.at(a).lastHeard;
    const HeardTime tb = boards_.at(b).lastHeard;
    return ta > tb || (ta == tb && a > b);
}

void DeviceList::JoinMacGroup(std::uint64_t serial) {
    const std::uint64_t mac = MacKey(boards_.at(serial).record);
    if (mac == 0) return;  // an all-zero MAC names no board: it is shared with none
    const auto [at, added] = byMac_.try_emplace(mac);
    MacGroup& group = at->second;
    if (added) {
        group.first = group.current = serial;
        return;
    }
    // The first of a MAC shares it from its second board on.
    sharingMac_ += group.others.empty() ? 2 : 1;
    group.others.push_back(serial);
    if (HeardLater(serial, group.current)) group.current = serial;
}

// Must run while the main map still holds the record the board joined with.
void DeviceList::LeaveMacGroup(std::uint64_t serial) {
    const auto at = byMac_.find(MacKey(boards_.at(serial).record));
    if (at == byMac_.end()) return;
    MacGroup& group = at->second;
    // The last two of a MAC both stop sharing it.
    if (!group.others.empty()) sharingMac_ -= group.others.size() == 1 ? 2 : 1;
    if (group.first == serial) {
        if (group.others.empty()) {
            byMac_.erase(at);
            return;
        }
        // The first place must stay filled while the group exists, so the last of the others moves
        // into it; their order carries no meaning.
        group.first = group.others.back();
        group.others.pop_back();
    } else {
        group.others.erase(std::find(group.others.begin(), group.others.end(), serial));
    }
    // Done after the removal, so the leaving board cannot be chosen again.
    if (group.current == serial) FindCurrent(group);
}

// Equal times are settled by the higher serial, so the result does not depend on the order of the
// others.
void DeviceList::FindCurrent(MacGroup& group) const {
    group.current = group.first;
    for (const std::uint64_t other : group.others)
        if (HeardLater(other, group.current)) group.current = other;
}

// Every board of a name shares it, unless one MAC names them all.
int DeviceList::SharingName(const NameGroup& group) const {
    const int size = 1 + static_cast<int>(group.others.size());
    if (size < 2) return 0;
    const bool oneBoard = MacKey(boards_.at(group.first).record) != 0 && group.likeFirst == size;
    return oneBoard ? 0 : size;
}

void DeviceList::JoinNameGroup(std::uint64_t serial) {
    std::string key = NameKey(boards_.at(serial));
    if (key.empty()) return;
    const auto [at, added] = byName_.try_emplace(std::move(key));
    NameGroup& group = at->second;
    if (added) {
        group.first = serial;
        return;
    }
    sharingName_ -= SharingName(group);
    group.others.push_back(serial);
    if (MacKey(boards_.at(serial).record) == MacKey(boards_.at(group.first).record)) ++group.likeFirst;
    sharingName_ += SharingName(group);
}

void DeviceList::LeaveNameGroup(std::uint64_t serial, std::vector<BoardId>* regrouped) {
    const std::string key = NameKey(boards_.at(serial));
    const auto at = key.empty() ? byName_.end() : byName_.find(key);
    if (at == byName_.end()) return;
    NameGroup& group = at->second;
    if (group.others.empty()) {
        byName_.erase(at);
        return;
    }
    sharingName_ -= SharingName(group);
    const std::uint64_t firstMac = MacKey(boards_.at(group.first).record);
    if (group.first == serial) {
        group.first = group.others.back();
        group.others.pop_back();
        // Rare (a board forgotten or renamed): count again against the new first.
        const std::uint64_t mac = MacKey(boards_.at(group.first).record);
        group.likeFirst = 1;
        for (const std::uint64_t other : group.others)
            if (MacKey(boards_.at(other).record) == mac) ++group.likeFirst;
    } else {
        group.others.erase(std::find(group.others.begin(), group.others.end(), serial));
        if (MacKey(boards_.at(serial).record) == firstMac) --group.likeFirst;
    }
    sharingName_ += SharingName(group);
    if (!regrouped) return;
    regrouped->push_back(BoardId{group.first});
    for (const std::uint64_t other : group.others) regrouped->push_back(BoardId{other});
}

}  // namespace discovery
