#pragma once
// The boards discovered so far: one record per IPv4 address, each under a handle of its own
// (board_id.h) that the window's rows hold. The board first listed at an address stays; later
// announcements from the address say it was heard again (under a new host name, if its MAC
// says it is the same board), or, from another board, that the address is claimed twice.
// Boards of one network that share a host name but not a MAC are told too. The list takes at most
// kMaxDevices, so a flood of invented addresses costs bounded time and memory. Boards of other
// networks (remote_board.h) are listed beside them under their site and key, count toward
// that bound, and claim nothing here. It does not receive or decode datagrams, and knows
// nothing of how boards are shown.

#include "discovery/board_id.h"
#include "discovery/device_record.h"
#include "discovery/heard_time.h"
#include "discovery/listed_board.h"
#include "discovery/remote_board.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace discovery {

// What an announcement did to the list.
enum class HeardKind {
    Listed,   // a board not listed before: listed now
    Again,    // the listed board at its address, heard again (maybe under a new host name)
    Claimed,  // another board announcing a listed address: the listed board keeps it
    Ignored,  // the list is full
};

struct Heard {
    HeardKind kind = HeardKind::Ignored;
    BoardId board;  // the board listed at the address (not for Ignored)
    // The boards that shared the host name the board has just left: what they share changed.
    std::vector<BoardId> regrouped{};
};

class DeviceList {
public:
    // Far beyond the boards of any real network; reached only by a flood of invented addresses.
    static constexpr int kMaxDevices = 16384;

    bool FindDeviceByAddress(std::uint32_t address) const;
    // Lists a copy of the record heard now and gives its handle; nothing when its address is
    // listed already or the list is full.
    std::optional<BoardId> AddDevice(const DeviceRecord& record, HeardTime now = {});
    // An announcement decoded into this record, heard now: lists it, or marks the board at
    // its address heard again, or notes the claim of another board. The same board (by its
    // MAC) under a new host name takes the record heard and keeps the name it had. A remembered board at the
    // address is replaced by the record heard, as if it had not been listed, but keeps its
    // handle (Listed), so that its row is replaced too. Costs no allocation for a listed
    // address heard again, the common case.
    Heard Hear(const DeviceRecord& record, HeardTime now);
    // A board of another network as its site's latest message has it: lists it (Listed), or
    // replaces the record and times of the board listed under the same site and key (Again).
    // Ignored when the list is full.
    Heard HearRemote(const RemoteBoard& board);
    // Lists a board remembered from an earlier run, greyed until heard; nothing when its
    // address is listed already or the list is full.
    std::optional<BoardId> Remember(const DeviceRecord& record, HeardTime firstHeard,
                                    HeardTime lastHeard);
    // The record of a listed board; null for a handle of a board no longer listed.
    const DeviceRecord* Find(BoardId board) const;
    const ListedBoard* FindListed(BoardId board) const;
    // Every listed board, in no particular order.
    std::vector<BoardId> Boards() const;
    // The other boards listed with the same MAC (none for an all-zero MAC).
    std::vector<BoardId> SameMac(BoardId board) const;
    // Of the boards sharing its MAC, whether this is the one heard last (true when it shares
    // its MAC with none).
    bool IsCurrent(BoardId board) const;
    // The boards heard (or remembered) last longer than the threshold before now.
    std::vector<BoardId> Silent(HeardTime now, std::chrono::seconds threshold) const;
    // Whether a board is silent now.
    bool IsSilent(BoardId board, HeardTime now, std::chrono::seconds threshold) const;
    // The other boards of its network with its host name (letter case aside) that are not
    // the same board: another MAC, or no MAC to tell. A remembered board not heard yet, or one
    // without a host name, shares it with none.
    std::vector<BoardId> SameHostName(BoardId board) const;
    // Boards whose address another board claims.
    int ConflictCount() const { return claimed_; }
    // Boards that share their host name with another board (SameHostName).
    int SharedNameCount() const { return sharingName_; }
    // Boards that share their MAC with another listed board.
    int SharedMacCount() const { return sharingMac_; }
    int Count() const { return static_cast<int>(boards_.size()); }
    bool IsFull() const { return Count() >= kMaxDevices; }
    // Forgets one board; its handle names nothing from then on, and its address is free.
    bool Remove(BoardId board);
    // Forgets every board; their handles name nothing from then on.
    void ClearDevices();

private:
    // The boards of one MAC, and the one of them heard last. Most MACs have one board: the
    // others take an allocation only when there are any.
    struct MacGroup {
        std::uint64_t first = 0;
        std::vector<std::uint64_t> others;
        std::uint64_t current = 0;
    };

    // The boards of one network with one host name. Most names have one board, as MACs do.
    struct NameGroup {
        std::uint64_t first = 0;
        std::vector<std::uint64_t> others;
        int likeFirst = 1;  // boards with the first one's MAC, the first among them
    };

    // Lists the record at its address, which is free, in a list that is not full.
    BoardId List(const DeviceRecord& record, HeardTime firstHeard, HeardTime lastHeard, bool remembered);
    void MarkHeard(std::uint64_t serial, ListedBoard& listed, HeardTime now);
    void JoinMacGroup(std::uint64_t serial);
    void LeaveMacGroup(std::uint64_t serial);
    void FindCurrent(MacGroup& group) const;
    void JoinNameGroup(std::uint64_t serial);
    // The boards left in its group are added to regrouped, if it is given.
    void LeaveNameGroup(std::uint64_t serial, std::vector<BoardId>* regrouped);
    int SharingName(const NameGroup& group) const;
    bool HeardLater(std::uint64_t a, std::uint64_t b) const;

    std::unordered_map<std::uint64_t, ListedBoard> boards_;       // by handle serial
    std::unordered_map<std::uint32_t, std::uint64_t> byAddress_;  // serial of each address
    std::unordered_map<std::uint64_t, MacGroup> byMac_;           // by MAC; none for all-zero
    std::unordered_map<std::string, std::uint64_t> byRemote_;     // by RemoteKey(site, key)
    std::unordered_map<std::string, NameGroup> byName_;           // by NameKey; none for no name
    int claimed_ = 0;                                             // boards with claimedBy set
    int sharingMac_ = 0;                                          // boards in groups of two or more
    int sharingName_ = 0;                                         // boards SameHostName gives others
    std::uint64_t lastSerial_ = 0;
};

}  // namespace discovery
