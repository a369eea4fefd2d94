#include "discovery/device_list.h"

#include "discovery/board_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using discovery::BoardId;
using discovery::HeardKind;
using namespace std::chrono_literals;

discovery::DeviceRecord Record(std::uint32_t address, const char* ident, std::uint16_t mac = 0,
                               const char* info = "") {
    discovery::DeviceRecord r;
    std::memset(&r, 0, sizeof r);
    r.ipAddress = address;
    r.macAddress[2] = mac;  // the last two octets
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    std::strncpy(r.deviceInfo, info, sizeof r.deviceInfo - 1);
    return r;
}

// A clock the test sets: seconds after an arbitrary start.
discovery::HeardTime At(int seconds) {
    return discovery::HeardTime{} + std::chrono::hours(24 * 365 * 56) + std::chrono::seconds(seconds);
}

std::vector<BoardId> Sorted(std::vector<BoardId> boards) {
    std::sort(boards.begin(), boards.end());
    return boards;
}

TEST(DeviceList, EachBoardHasItsHandleAndItsOwnCopy) {
    discovery::DeviceList list;
    discovery::DeviceRecord first = Record(1, "dev1");
    const auto dev1 = list.AddDevice(first);
    const auto dev2 = list.AddDevice(Record(2, "dev1"));  // same host name, other address
    ASSERT_TRUE(dev1 && dev2);
    EXPECT_NE(*dev1, *dev2);
    std::strcpy(first.ident, "changed");  // the list holds a copy
    ASSERT_NE(list.Find(*dev1), nullptr);
    EXPECT_STREQ(list.Find(*dev1)->ident, "dev1");
    EXPECT_EQ(list.Find(*dev2)->ipAddress, 2u);
    EXPECT_EQ(list.Count(), 2);
}

TEST(DeviceList, TheFirstRecordOfAnAddressStays) {
    discovery::DeviceList list;
    const auto first = list.AddDevice(Record(0xC0A80A07, "first"));
    EXPECT_FALSE(list.AddDevice(Record(0xC0A80A07, "second")));
    EXPECT_STREQ(list.Find(*first)->ident, "first");
    EXPECT_EQ(list.Count(), 1);
}

TEST(DeviceList, FindsByAddressOnly) {
    discovery::DeviceList list;
    list.AddDevice(Record(0xC0A80A07, "board"));
    list.AddDevice(Record(0x0A000001, "board"));
    EXPECT_TRUE(list.FindDeviceByAddress(0xC0A80A07));
    EXPECT_TRUE(list.FindDeviceByAddress(0x0A000001));
    // Neighbouring and byte-swapped values are other addresses.
    for (std::uint32_t other : {0u, 0xC0A80A08u, 0x070AA8C0u, 0x0A000000u})
        EXPECT_FALSE(list.FindDeviceByAddress(other)) << other;
}

// A row left over from before Clear must never name a board listed after it, even one at the
// same address.
TEST(DeviceList, ClearForgetsEveryHandleForGood) {
    discovery::DeviceList list;
    const auto old = list.AddDevice(Record(1, "dev1"));
    list.ClearDevices();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find(*old), nullptr);
    EXPECT_FALSE(list.FindDeviceByAddress(1));
    list.ClearDevices();  // on an empty list: nothing happens

    const auto again = list.AddDevice(Record(1, "dev1"));
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *old);
    EXPECT_EQ(list.Find(*old), nullptr);
    EXPECT_NE(list.Find(*again), nullptr);
}

TEST(DeviceList, AFullListTakesNothingMore) {
    discovery::DeviceList list;
    for (std::uint32_t a = 1; a <= discovery::DeviceList::kMaxDevices; ++a)
        ASSERT_TRUE(list.AddDevice(Record(a, "b")));
    EXPECT_TRUE(list.IsFull());
    EXPECT_FALSE(list.AddDevice(Record(0xFFFFFFFF, "late")));
    EXPECT_FALSE(list.FindDeviceByAddress(0xFFFFFFFF));
    list.ClearDevices();
    EXPECT_TRUE(list.AddDevice(Record(0xFFFFFFFF, "late")));
}

// What each announcement does, in the order heard: the board first listed at an address stays,
// heard again whatever else it says, and under a new host name when its MAC is the same;
// another board (another MAC, or none) claims the address.
TEST(DeviceList, HearListsOnceThenHearsAgainOrNotesAClaim) {
    struct Step {
        const char* name;
        discovery::DeviceRecord heard;
        HeardKind kind;
        bool lastHeardMoves;  // of the board listed at the address
        const char* hostName;  // the listed board's, after the step
        const char* info;
        const char* renamedFrom;
    };
    const Step steps[] = {
        {"new_address", Record(1, "dev1", 0x0A, "ARM64"), HeardKind::Listed, true, "dev1", "ARM64", ""},
        {"same_board_other_info", Record(1, "dev1", 0x0A, "X86"), HeardKind::Again, true, "dev1", "ARM64", ""},
        {"other_mac", Record(1, "dev1", 0x0B), HeardKind::Claimed, false, "dev1", "ARM64", ""},
        // The record heard is the board's now, texts and all.
        {"same_mac_other_host_name", Record(1, "dev1-spare", 0x0A, "ARM64 r2"), HeardKind::Again, true,
         "dev1-spare", "ARM64 r2", "dev1"},
        {"no_mac", Record(1, "Dev1", 0), HeardKind::Claimed, false, "dev1-spare", "ARM64 r2", "dev1"},
        {"same_board_after_a_claim", Record(1, "dev1-spare", 0x0A), HeardKind::Again, true, "dev1-spare",
         "ARM64 r2", "dev1"},
        {"renamed_again", Record(1, "DEV1", 0x0A, "ARM64 r2"), HeardKind::Again, true, "DEV1", "ARM64 r2",
         "dev1-spare"},
    };
    discovery::DeviceList list;
    BoardId board;
    int second = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const discovery::Heard heard = list.Hear(step.heard, At(++second));
        EXPECT_EQ(heard.kind, step.kind);
        if (step.kind == HeardKind::Listed) board = heard.board;
        EXPECT_EQ(heard.board, board);
        const discovery::ListedBoard* listed = list.FindListed(board);
        ASSERT_NE(listed, nullptr);
        EXPECT_STREQ(listed->record.ident, step.hostName);
        EXPECT_STREQ(listed->record.deviceInfo, step.info);
        EXPECT_EQ(listed->renamedFrom, step.renamedFrom);
        EXPECT_EQ(listed->firstHeard, At(1));
        if (step.lastHeardMoves) EXPECT_EQ(listed->lastHeard, At(second));
        else EXPECT_LT(listed->lastHeard, At(second));
    }
    EXPECT_EQ(list.Count(), 1);
    // The latest claim is the one told; a renamed board is none.
    const discovery::ListedBoard* listed = list.FindListed(board);
    ASSERT_TRUE(listed->claimedBy);
    EXPECT_EQ(listed->claimedBy->mac, "00:00:00:00:00:00");
    EXPECT_EQ(listed->claimedBy->hostName, "Dev1");
    EXPECT_EQ(listed->claimedBy->heard, At(5));
    EXPECT_EQ(list.ConflictCount(), 1);
    // The filter finds it by the name it has now.
    EXPECT_TRUE(discovery::BoardFilter("dev1").Matches(listed->searchText));
    EXPECT_FALSE(discovery::BoardFilter("spare").Matches(listed->searchText));
}

// A board that announces under a new host name, and is remembered under the old one, is
// listed as renamed from it; another board at its address is not.
TEST(DeviceList, ARememberedBoardHeardUnderANewNameIsRenamed) {
    const struct {
        const char* name;
        discovery::DeviceRecord heard;
        const char* renamedFrom;
    } cases[] = {
        {"same_mac", Record(1, "rack-c-05-spare", 0x0A), "rack-c-05"},
        {"same_name", Record(1, "rack-c-05", 0x0A), ""},
        {"other_mac", Record(1, "rack-c-05-spare", 0x0B), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        discovery::DeviceList list;
        const BoardId board = *list.Remember(Record(1, "rack-c-05", 0x0A), At(-500), At(-100));
        EXPECT_EQ(list.Hear(c.heard, At(0)).kind, HeardKind::Listed);
        EXPECT_EQ(list.FindListed(board)->renamedFrom, c.renamedFrom);
    }
}

// Boards of one network that share a host name (letter case aside) are told unless one MAC
// says they are one board; remembered boards not heard yet, boards without a name and boards
// of other sites share it with none.
TEST(DeviceList, BoardsOfOneHostNameAreToldUnlessOneMacNamesThem) {
    struct Board {
        const char* site;  // "": heard here
        discovery::DeviceRecord record;
        bool remembered;
    };
    const struct {
        const char* name;
        std::vector<Board> boards;
        std::vector<int> sharing;  // the boards SameHostName gives others, by their place
    } cases[] = {
        {"other_macs", {{"", Record(1, "rack-a-01", 1), false}, {"", Record(2, "rack-a-01", 2), false}}, {0, 1}},
        {"letter_case", {{"", Record(1, "rack-a-01", 1), false}, {"", Record(2, "RACK-A-01", 2), false}}, {0, 1}},
        {"no_macs", {{"", Record(1, "rack-a-01", 0), false}, {"", Record(2, "rack-a-01", 0), false}}, {0, 1}},
        {"one_without_a_mac", {{"", Record(1, "b", 1), false}, {"", Record(2, "b", 0), false}}, {0, 1}},
        // A board that moved: its MAC tells it, not its name.
        {"same_mac", {{"", Record(1, "rack-a-01", 1), false}, {"", Record(2, "rack-a-01", 1), false}}, {}},
        {"two_of_a_mac_and_another",
         {{"", Record(1, "b", 1), false}, {"", Record(2, "b", 1), false}, {"", Record(3, "b", 2), false}},
         {0, 1, 2}},
        {"other_names", {{"", Record(1, "rack-a-01", 1), false}, {"", Record(2, "rack-a-02", 2), false}}, {}},
        {"no_names", {{"", Record(1, "", 1), false}, {"", Record(2, "", 2), false}}, {}},
        {"remembered", {{"", Record(1, "b", 1), true}, {"", Record(2, "b", 2), false}}, {}},
        {"same_site", {{"lab2", Record(1, "b", 1), false}, {"lab2", Record(2, "b", 2), false}}, {0, 1}},
        {"other_sites", {{"lab2", Record(1, "b", 1), false}, {"", Record(2, "b", 2), false},
                         {"lab3", Record(3, "b", 3), false}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        discovery::DeviceList list;
        std::vector<BoardId> ids;
        for (const Board& board : c.boards) {
            if (board.site[0] != '\0')
                ids.push_back(list.HearRemote({board.site, std::to_string(ids.size()), board.record, At(0), At(0), At(30)}).board);
            else if (board.remembered)
                ids.push_back(*list.Remember(board.record, At(-9), At(-5)));
            else
                ids.push_back(list.Hear(board.record, At(0)).board);
        }
        std::vector<int> sharing;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (!list.SameHostName(ids[i]).empty()) sharing.push_back(static_cast<int>(i));
        EXPECT_EQ(sharing, c.sharing);
        EXPECT_EQ(list.SharedNameCount(), static_cast<int>(c.sharing.size()));
    }
}

// The count follows boards that join and leave a name: renamed, heard after being remembered,
// forgotten, cleared; a board that leaves a name tells who shared it.
TEST(DeviceList, ASharedHostNameIsCountedAsBoardsComeAndGo) {
    discovery::DeviceList list;
    const BoardId a = list.Hear(Record(1, "rack-a-01", 1), At(0)).board;
    const BoardId b = list.Hear(Record(2, "rack-a-01", 2), At(0)).board;
    const BoardId c = *list.Remember(Record(3, "rack-a-01", 3), At(-9), At(-5));
    EXPECT_EQ(list.SameHostName(a), std::vector<BoardId>{b});
    EXPECT_EQ(list.SharedNameCount(), 2);

    list.Hear(Record(3, "rack-a-01", 3), At(1));  // the remembered one is heard
    EXPECT_EQ(Sorted(list.SameHostName(a)), Sorted({b, c}));
    EXPECT_EQ(list.SharedNameCount(), 3);

    const discovery::Heard renamed = list.Hear(Record(2, "rack-a-02", 2), At(2));
    EXPECT_EQ(renamed.kind, HeardKind::Again);
    EXPECT_EQ(Sorted(renamed.regrouped), Sorted({a, c}));
    EXPECT_TRUE(list.SameHostName(b).empty());
    EXPECT_EQ(list.SharedNameCount(), 2);

    list.Remove(a);
    EXPECT_TRUE(list.SameHostName(c).empty());
    EXPECT_EQ(list.SharedNameCount(), 0);
    list.Hear(Record(4, "rack-a-02", 4), At(3));
    EXPECT_EQ(list.SharedNameCount(), 2);
    list.ClearDevices();
    EXPECT_EQ(list.SharedNameCount(), 0);
    list.Hear(Record(1, "rack-a-02", 1), At(4));
    EXPECT_EQ(list.SharedNameCount(), 0);
}

TEST(DeviceList, ClaimsShowControlCharactersAndAreCountedOncePerBoard) {
    discovery::DeviceList list;
    const BoardId claimedTwice = list.Hear(Record(1, "a", 1), At(0)).board;
    const BoardId claimedOnce = list.Hear(Record(2, "b", 2), At(0)).board;
    list.Hear(Record(3, "c", 3), At(0));
    EXPECT_EQ(list.ConflictCount(), 0);
    list.Hear(Record(1, "x\x1B" "1", 9), At(1));  // an escape character
    list.Hear(Record(1, "y", 9), At(2));
    list.Hear(Record(2, "z", 9), At(3));
    EXPECT_EQ(list.ConflictCount(), 2);
    EXPECT_EQ(list.FindListed(claimedTwice)->claimedBy->hostName, "y");
    EXPECT_EQ(list.Hear(Record(1, "x\x1B" "1", 9), At(4)).kind, HeardKind::Claimed);
    EXPECT_EQ(list.FindListed(claimedTwice)->claimedBy->hostName, "x\\u001B1");

    EXPECT_TRUE(list.Remove(claimedOnce));
    EXPECT_EQ(list.ConflictCount(), 1);
    list.ClearDevices();
    EXPECT_EQ(list.ConflictCount(), 0);
}

// A board remembered from an earlier run is greyed until heard; what is heard at its address
// then decides the record, under the same handle so that its row is replaced.
TEST(DeviceList, ARememberedBoardYieldsToWhatIsHeard) {
    discovery::DeviceList list;
    const auto remembered = list.Remember(Record(1, "old", 0x0A, "ARM64"), At(-500), At(-100));
    ASSERT_TRUE(remembered);
    EXPECT_FALSE(list.Remember(Record(1, "twice", 0x0A), At(0), At(0)));  // address listed
    EXPECT_TRUE(list.IsSilent(*remembered, At(-100), 120s));  // whenever last heard
    EXPECT_EQ(list.FindListed(*remembered)->firstHeard, At(-500));
    EXPECT_EQ(list.FindListed(*remembered)->lastHeard, At(-100));

    // Another board, even: the remembered one is not claimed, it is replaced.
    const discovery::Heard heard = list.Hear(Record(1, "new", 0x0B, "X86"), At(5));
    EXPECT_EQ(heard.kind, HeardKind::Listed);
    EXPECT_EQ(heard.board, *remembered);
    const discovery::ListedBoard* listed = list.FindListed(*remembered);
    EXPECT_STREQ(listed->record.ident, "new");
    EXPECT_STREQ(listed->record.deviceInfo, "X86");
    EXPECT_FALSE(listed->remembered);
    EXPECT_FALSE(listed->claimedBy);
    EXPECT_EQ(listed->firstHeard, At(5));
    EXPECT_EQ(listed->lastHeard, At(5));
    EXPECT_FALSE(list.IsSilent(*remembered, At(5), 120s));
    EXPECT_EQ(list.Count(), 1);
    // From now on it is listed as any other.
    EXPECT_EQ(list.Hear(Record(1, "new", 0x0B), At(6)).kind, HeardKind::Again);
    EXPECT_EQ(list.Hear(Record(1, "old", 0x0A), At(7)).kind, HeardKind::Claimed);
    // The old MAC has no board any more.
    const BoardId other = *list.AddDevice(Record(2, "old", 0x0A), At(8));
    EXPECT_TRUE(list.SameMac(other).empty());
}

TEST(DeviceList, TheBoardOfAMacHeardLastIsCurrent) {
    discovery::DeviceList list;
    const BoardId a = list.Hear(Record(1, "board", 7), At(0)).board;
    const BoardId b = list.Hear(Record(2, "board", 7), At(10)).board;  // came back elsewhere
    const BoardId c = list.Hear(Record(3, "board", 7), At(10)).board;  // at the same second
    const BoardId alone = list.Hear(Record(4, "other", 8), At(0)).board;
    // All-zero MACs are no MAC: those boards share it with none.
    const BoardId zero1 = list.Hear(Record(5, "z1", 0), At(0)).board;
    const BoardId zero2 = list.Hear(Record(6, "z2", 0), At(1)).board;

    EXPECT_EQ(Sorted(list.SameMac(a)), Sorted({b, c}));
    EXPECT_EQ(list.SameMac(alone), std::vector<BoardId>{});
    EXPECT_EQ(list.SameMac(zero1), std::vector<BoardId>{});
    const auto current = [&] {
        std::vector<BoardId> boards;
        for (BoardId board : {a, b, c, alone, zero1, zero2})
            if (list.IsCurrent(board)) boards.push_back(board);
        return boards;
    };
    EXPECT_EQ(current(), (std::vector<BoardId>{c, alone, zero1, zero2}));  // a tie: listed later
    list.Hear(Record(1, "board", 7), At(20));
    EXPECT_EQ(current(), (std::vector<BoardId>{a, alone, zero1, zero2}));
    list.Hear(Record(2, "board", 7), At(15));  // heard again, but still before a
    EXPECT_TRUE(list.IsCurrent(a));
    list.Hear(Record(1, "board", 7), At(12));  // the clock was set back: now b is heard last
    EXPECT_EQ(current(), (std::vector<BoardId>{b, alone, zero1, zero2}));
    EXPECT_TRUE(list.Remove(b));
    EXPECT_EQ(current(), (std::vector<BoardId>{a, alone, zero1, zero2}));  // a at 12, c at 10
    EXPECT_EQ(Sorted(list.SameMac(a)), std::vector<BoardId>{c});
    EXPECT_FALSE(list.IsCurrent(b));
}

TEST(DeviceList, SilentBoardsAreThoseNotHeardForLongerThanTheThreshold) {
    discovery::DeviceList list;
    const BoardId early = list.Hear(Record(1, "early", 1), At(0)).board;
    const BoardId late = list.Hear(Record(2, "late", 2), At(60)).board;
    const BoardId remembered = *list.Remember(Record(3, "known", 3), At(170), At(170));
    EXPECT_EQ(Sorted(list.Silent(At(120), 120s)), std::vector<BoardId>{remembered});  // exactly 120 s: not yet
    EXPECT_EQ(Sorted(list.Silent(At(121), 120s)), Sorted({early, remembered}));
    EXPECT_TRUE(list.IsSilent(early, At(121), 120s));
    EXPECT_FALSE(list.IsSilent(late, At(121), 120s));
    EXPECT_FALSE(list.IsSilent(early, At(121), 200s));
    // Heard again, it is no longer silent; a claim of its address does not count.
    list.Hear(Record(2, "intruder", 9), At(200));
    EXPECT_TRUE(list.IsSilent(late, At(200), 120s));
    list.Hear(Record(1, "early", 1), At(200));
    EXPECT_EQ(Sorted(list.Silent(At(200), 120s)), Sorted({late, remembered}));
    EXPECT_FALSE(list.IsSilent(BoardId{999}, At(200), 120s));  // no such board
}

// Removing one board frees its address and kills its handle; the others stay as they were.
TEST(DeviceList, RemoveForgetsOneBoard) {
    discovery::DeviceList list;
    const BoardId gone = list.Hear(Record(1, "gone", 5), At(0)).board;
    const BoardId kept = list.Hear(Record(2, "kept", 5), At(0)).board;
    EXPECT_TRUE(list.Remove(gone));
    EXPECT_FALSE(list.Remove(gone));
    EXPECT_EQ(list.Find(gone), nullptr);
    EXPECT_FALSE(list.FindDeviceByAddress(1));
    EXPECT_EQ(list.Boards(), std::vector<BoardId>{kept});
    EXPECT_TRUE(list.SameMac(kept).empty());
    EXPECT_TRUE(list.IsCurrent(kept));

    const discovery::Heard back = list.Hear(Record(1, "back", 5), At(1));
    EXPECT_EQ(back.kind, HeardKind::Listed);
    EXPECT_NE(back.board, gone);
    EXPECT_EQ(list.Find(gone), nullptr);
    EXPECT_STREQ(list.Find(back.board)->ident, "back");
    EXPECT_EQ(list.SameMac(kept), std::vector<BoardId>{back.board});
}

TEST(DeviceList, AFullListIgnoresNewAddressesButHearsListedOnes) {
    discovery::DeviceList list;
    for (std::uint32_t a = 1; a <= discovery::DeviceList::kMaxDevices; ++a)
        ASSERT_TRUE(list.AddDevice(Record(a, "b", 1), At(0)));
    EXPECT_EQ(list.Hear(Record(0xFFFFFFFF, "late"), At(1)).kind, HeardKind::Ignored);
    EXPECT_EQ(list.Hear(Record(7, "b", 1), At(1)).kind, HeardKind::Again);
    EXPECT_EQ(list.Hear(Record(7, "c", 1), At(1)).kind, HeardKind::Again);  // renamed
    EXPECT_EQ(list.Hear(Record(8, "c", 2), At(1)).kind, HeardKind::Claimed);
    EXPECT_EQ(list.Count(), discovery::DeviceList::kMaxDevices);
}

}  // namespace

namespace {

discovery::RemoteBoard Remote(const char* site, const char* key, discovery::DeviceRecord record,
                              int heard, int expires) {
    return {site, key, record, At(heard), At(heard), At(expires)};
}

// Boards of other networks: each under its site and key, the latest message deciding its
// record, apart from the addresses and MACs of this network.
TEST(DeviceList, RemoteBoardsAreKeptBySiteAndKey) {
    struct Step {
        const char* name;
        discovery::RemoteBoard heard;
        HeardKind kind;
        const char* boardOf;  // which board the step names: "lab1", "lab2"
    };
    const Step steps[] = {
        {"first_of_lab1", Remote("lab1", "k", Record(1, "a", 7), 0, 30), HeardKind::Listed, "lab1"},
        {"same_key_other_site", Remote("lab2", "k", Record(1, "a", 7), 0, 30), HeardKind::Listed, "lab2"},
        // A newer message replaces all: here the board came back at another address.
        {"newer_message", Remote("lab1", "k", Record(9, "a2", 7, "ARM64"), 5, 60), HeardKind::Again, "lab1"},
    };
    discovery::DeviceList list;
    std::map<std::string, BoardId> handles;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const discovery::Heard heard = list.HearRemote(step.heard);
        EXPECT_EQ(heard.kind, step.kind);
        if (step.kind == HeardKind::Listed) handles[step.boardOf] = heard.board;
        EXPECT_EQ(heard.board, handles[step.boardOf]);
    }
    EXPECT_EQ(list.Count(), 2);
    const discovery::ListedBoard* lab1 = list.FindListed(handles["lab1"]);
    ASSERT_NE(lab1, nullptr);
    EXPECT_EQ(lab1->record.ipAddress, 9u);
    EXPECT_STREQ(lab1->record.deviceInfo, "ARM64");
    EXPECT_EQ(lab1->lastHeard, At(5));
    EXPECT_EQ(lab1->expiresAt, At(60));
    EXPECT_EQ(lab1->site, "lab1");
    EXPECT_EQ(lab1->remoteKey, "k");
    // The filter finds a board by its site, in any letter case.
    EXPECT_TRUE(discovery::BoardFilter("LAB2").Matches(list.FindListed(handles["lab2"])->searchText));
    EXPECT_FALSE(discovery::BoardFilter("lab2").Matches(lab1->searchText));
}

// A remote board at the address and MAC of a board here is another board: no claim, no shared
// MAC, and the address stays free for the board heard here.
TEST(DeviceList, RemoteBoardsClaimNothingHere) {
    discovery::DeviceList list;
    const BoardId remote = list.HearRemote(Remote("lab2", "k", Record(1, "dev1", 7), 0, 30)).board;
    EXPECT_FALSE(list.FindDeviceByAddress(1));
    const discovery::Heard local = list.Hear(Record(1, "other", 7), At(1));
    EXPECT_EQ(local.kind, HeardKind::Listed);
    EXPECT_EQ(list.Hear(Record(2, "other", 7), At(2)).kind, HeardKind::Listed);  // a MAC group here
    EXPECT_FALSE(list.FindListed(local.board)->claimedBy);
    EXPECT_EQ(list.ConflictCount(), 0);
    EXPECT_EQ(list.SharedMacCount(), 2);  // the two boards here only
    EXPECT_TRUE(list.SameMac(remote).empty());
    EXPECT_EQ(list.SameMac(local.board).size(), 1u);
    EXPECT_TRUE(list.IsCurrent(remote));

    // Removing the remote board leaves the board here, its address and its MAC group alone.
    EXPECT_TRUE(list.Remove(remote));
    EXPECT_EQ(list.Find(remote), nullptr);
    EXPECT_TRUE(list.FindDeviceByAddress(1));
    EXPECT_EQ(list.SharedMacCount(), 2);
    // Heard again, it is a new board.
    const discovery::Heard again = list.HearRemote(Remote("lab2", "k", Record(1, "dev1", 7), 3, 30));
    EXPECT_EQ(again.kind, HeardKind::Listed);
    EXPECT_NE(again.board, remote);
    list.ClearDevices();
    EXPECT_EQ(list.HearRemote(Remote("lab2", "k", Record(1, "dev1", 7), 4, 30)).kind, HeardKind::Listed);
    EXPECT_EQ(list.Count(), 1);
}

// A remote board is silent once its message expires, whatever the threshold says.
TEST(DeviceList, RemoteBoardsAreSilentWhenTheirMessageExpires) {
    discovery::DeviceList list;
    const BoardId remote = list.HearRemote(Remote("lab2", "k", Record(1, "r", 1), 0, 30)).board;
    const BoardId local = list.Hear(Record(2, "l", 2), At(0)).board;
    EXPECT_FALSE(list.IsSilent(remote, At(29), 1s));
    EXPECT_TRUE(list.IsSilent(remote, At(30), 3600s));
    EXPECT_EQ(list.Silent(At(30), 120s), std::vector<BoardId>{remote});
    EXPECT_EQ(Sorted(list.Silent(At(121), 120s)), Sorted({remote, local}));
    list.HearRemote(Remote("lab2", "k", Record(1, "r", 1), 40, 70));  // refreshed
    EXPECT_FALSE(list.IsSilent(remote, At(69), 1s));
}

TEST(DeviceList, RemoteBoardsCountTowardAFullList) {
    discovery::DeviceList list;
    for (std::uint32_t a = 1; a < discovery::DeviceList::kMaxDevices; ++a)
        ASSERT_TRUE(list.AddDevice(Record(a, "b"), At(0)));
    EXPECT_EQ(list.HearRemote(Remote("lab2", "k", Record(1, "r"), 0, 30)).kind, HeardKind::Listed);
    EXPECT_TRUE(list.IsFull());
    EXPECT_EQ(list.Hear(Record(0xFFFFFFFF, "late"), At(1)).kind, HeardKind::Ignored);
    EXPECT_EQ(list.HearRemote(Remote("lab2", "other", Record(1, "r"), 0, 30)).kind, HeardKind::Ignored);
    EXPECT_EQ(list.HearRemote(Remote("lab2", "k", Record(2, "r"), 1, 30)).kind, HeardKind::Again);
}

}  // namespace
