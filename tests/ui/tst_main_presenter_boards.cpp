// The presenter with many boards: the filter, last heard and silence, conflicts and renamed
// boards, the state's words found and counted, removing silent boards, forgetting and remembering boards across runs, the user's own actions and the
// saved list, over the recording view of presenter_fixture.h.

#include "presenter_fixture.h"

#include "platform/data_file.h"
#include "sessions/settings_table.h"
#include "ui/window_settings.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

TEST_F(BoardsTest, TheFilterKeepsTheBoardsWhoseTextsContainIt) {
    for (const Board& board : {kRackA1, kRackA2, kRackB1, kBuild}) announce(board);
    const struct {
        const char* text;
        std::vector<std::string> shown;
    } cases[] = {
        {"", {"Buildroot", "rack-a-01", "rack-a-02", "rack-b-01"}},
        {"rack-a", {"rack-a-01", "rack-a-02"}},
        {"BUILDROOT", {"Buildroot"}},                      // letter case not significant
        {"10.0.2.", {"rack-b-01"}},                        // the address
        {"02:00:00:00:a1", {"rack-a-01", "rack-a-02"}},  // the MAC, either case
        {"cortex", {"rack-a-02"}},                         // the info text
        {"spare", {"rack-b-01"}},                          // the device name
        {"01\n10", {}},                                    // never across two fields
        {"nothing like it", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each text replaces the one before, so the cases need no reset between them.
        presenter().FilterChanged(c.text);
        EXPECT_EQ(view().shownHosts(), c.shown);
        // The status line gives matches out of the total while a filter is set, and the plain
        // total for an empty one.
        const std::string count = *c.text ? std::to_string(c.shown.size()) + " of 4 boards" : "4 boards listed";
        EXPECT_NE(view().status.find(count), std::string::npos) << view().status;
    }
    // A board heard while the filter is set is listed hidden, and counted.
    presenter().FilterChanged("rack-a");
    const Board other{"rack-c-01", 0x0A000401, {0x02, 0, 0, 0, 0xD4, 0x01}};
    announce(other);
    EXPECT_FALSE(view().row("rack-c-01")->shown);
    EXPECT_NE(view().status.find("2 of 5 boards"), std::string::npos) << view().status;
}

TEST_F(BoardsTest, BoardsQuietLongerThanTheThresholdAreSilentUntilHeardAgain) {
    announce(kRackA1);
    choose("rack-a-01");
    now_ += 30s;
    presenter().Tick();
    EXPECT_EQ(view().details.lastHeard, "30 s ago");
    EXPECT_FALSE(view().row("rack-a-01")->greyed);

    now_ += ui::DefaultSilentAfter();
    presenter().Tick();
    EXPECT_TRUE(view().row("rack-a-01")->greyed);
    EXPECT_EQ(view().row("rack-a-01")->state, "Silent");
    EXPECT_EQ(view().details.lastHeard, "2 min ago (silent)");

    announce(kRackA1);  // heard again: its first announcement still decides the record
    EXPECT_FALSE(view().row("rack-a-01")->greyed);
    EXPECT_EQ(view().row("rack-a-01")->state, "");
    EXPECT_EQ(view().details.lastHeard, "0 s ago");
}

// The tick waits for the next change on screen rather than running every second: a board
// going silent, the chosen board's "last heard" counting on in its current unit; with every
// board silent and none chosen it does not run at all.
TEST_F(BoardsTest, TheTickRunsOnlyWhileSomethingShownCanChange) {
    using std::chrono::milliseconds;
    EXPECT_EQ(presenter().NextTick(), std::nullopt) << "no board";
    const discovery::HeardTime heard = now_;
    announce(kRackA1);
    const discovery::HeardTime silentFrom = heard + ui::DefaultSilentAfter() + milliseconds(1);
    EXPECT_EQ(presenter().NextTick(), silentFrom) << "heard";
    choose("rack-a-01");
    EXPECT_EQ(presenter().NextTick(), heard + 1s) << "chosen: 0 s ago";
    const struct {
        const char* name;
        std::chrono::milliseconds after;  // since it was heard
        std::optional<discovery::HeardTime> next;
        std::string lastHeard;
    } steps[] = {
        {"seconds_count", 30s, heard + 31s, "30 s ago"},
        {"within_the_second", 30s + milliseconds(400), heard + 31s, "30 s ago"},
        {"minutes_count", 61s, heard + 120s, "1 min ago"},
        {"silent_at_the_threshold_step", 119s, heard + 120s, "1 min ago"},
        {"silent_minutes_count", 121s, heard + 180s, "2 min ago (silent)"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        now_ = heard + step.after;
        presenter().Tick();
        EXPECT_EQ(presenter().NextTick(), step.next);
        EXPECT_EQ(view().details.lastHeard, step.lastHeard);
    }
    EXPECT_TRUE(view().row("rack-a-01")->greyed);
    presenter().NothingChosen();
    presenter().Tick();
    EXPECT_EQ(presenter().NextTick(), std::nullopt) << "silent, nothing chosen";

    // Heard again, it is waited for again; a later board does not bring the tick forward.
    announce(kRackA1);
    const discovery::HeardTime again = now_;
    EXPECT_FALSE(view().row("rack-a-01")->greyed);
    now_ += 10s;
    announce(kRackA2);
    EXPECT_EQ(presenter().NextTick(), again + ui::DefaultSilentAfter() + milliseconds(1));
}

TEST_F(BoardsTest, ASettingSetsTheSilenceThreshold) {
    ASSERT_TRUE(sessions::WriteSetting(sessions::settings::kSilentAfter, "10"));
    open();
    announce(kRackA1);
    now_ += 11s;
    presenter().Tick();
    EXPECT_TRUE(view().row("rack-a-01")->greyed);
}

// A MAC at many addresses (a flood can make thousands): each row names three and counts the
// others, rather than listing them all.
TEST_F(BoardsTest, AMacAtManyAddressesNamesThreeOfThem) {
    Board board = kRackA1;
    for (std::uint32_t n = 1; n <= 6; ++n) {
        board.address = 0x0A000190 + n;
        announce(board);
    }
    ASSERT_EQ(view().rows.size(), 6u);
    for (const auto& [id, row] : view().rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(row.state.rfind("Same MAC as 10.0.1.", 0), 0u);
        EXPECT_NE(row.state.find(" and 2 more"), std::string::npos);
    }
}

TEST_F(BoardsTest, ConflictsAreMarkedOnTheRowsAndCounted) {
    // The same MAC at a new address: both rows say so, the one heard last is current.
    Board moved = kRackA1;
    moved.address = 0x0A000199;
    announce(kRackA1);
    // The step in time decides which of the two addresses was heard last.
    now_ += 5s;
    announce(moved);
    ASSERT_EQ(view().rows.size(), 2u);
    for (const auto& [id, row] : view().rows) {
        const bool current = row.addressOrder == moved.address;
        EXPECT_EQ(row.state, std::string("Same MAC as ") + (current ? "10.0.1.1" : "10.0.1.153") +
                                 (current ? " (current)" : ""));
    }

    // Another board announcing a listed address: the first keeps it, the row names the other.
    Board intruder = kRackB1;
    intruder.address = kRackA2.address;
    announce(kRackA2);
    announce(intruder);
    const ui::BoardRow* claimed = view().row("rack-a-02");
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->state, "Address also announced by rack-b-01");
    EXPECT_EQ(view().row("rack-b-01"), nullptr);
    choose("rack-a-02");
    EXPECT_EQ(view().details.conflict, "Also announced by rack-b-01 (02:00:00:00:B2:01)");
    EXPECT_EQ(view().details.hostName, "rack-a-02");
    // The conflicts are counted by row: the two sharing a MAC and the one whose address is
    // claimed. The intruder is not among the three boards listed.
    EXPECT_NE(view().status.find("3 boards listed, 3 conflicts"), std::string::npos) << view().status;
}

const Board kRackC5{"rack-c-05", 0x0A000305, {0x02, 0, 0, 0, 0xC5, 0x05}, "ARM64", "Rack c slot 05"};

// Its MAC says it is the same board: one row, under the name it announces now, which says it
// was renamed and is no conflict; it never goes silent while it announces, Find finds it by
// its new name, and the next run remembers it so.
TEST_F(BoardsTest, ABoardRenamedAtItsAddressIsTheSameBoard) {
    presenter().RememberBoardsChanged(true);
    announce(kRackC5);
    const BoardId row = idOf("rack-c-05");
    choose("rack-c-05");
    Board spare = kRackC5;
    spare.ident = "rack-c-05-spare";
    for (int i = 0; i < 6; ++i) {
        now_ += 30s;
        presenter().Tick();
        announce(spare);
    }
    ASSERT_EQ(view().rows.size(), 1u);
    EXPECT_EQ(idOf("rack-c-05-spare"), row);
    EXPECT_EQ(view().row("rack-c-05-spare")->state, "Renamed from rack-c-05");
    EXPECT_FALSE(view().row("rack-c-05-spare")->greyed);
    EXPECT_EQ(view().row("rack-c-05-spare")->stateOrder, ui::StateOrder::Usual);
    EXPECT_EQ(view().details.hostName, "rack-c-05-spare");
    EXPECT_EQ(view().details.conflict, "Renamed from rack-c-05");
    EXPECT_EQ(view().details.lastHeard, "0 s ago");
    EXPECT_EQ(view().status, "Listening on UDP port " + std::to_string(port_) + ": 1 board listed");
    presenter().FilterChanged("spare");
    EXPECT_EQ(view().shownHosts(), std::vector<std::string>{"rack-c-05-spare"});
    presenter().ExitAsked();

    open();
    EXPECT_EQ(view().shownHosts(), std::vector<std::string>{"rack-c-05-spare"});
}

// Two boards named alike, other MACs and addresses: both rows say where the other is, and
// both count as conflicts; once one takes another name, neither does.
TEST_F(BoardsTest, BoardsSharingAHostNameAreBothMarkedAndCounted) {
    Board other = kRackA1;
    other.address = 0x0A000111;
    other.mac = {0x02, 0, 0, 0, 0xA1, 0x11};
    announce(kRackA1);
    announce(other);
    std::map<std::uint32_t, BoardId> byAddress;
    for (const auto& [id, row] : view().rows) {
        byAddress[row.addressOrder] = id;
        EXPECT_EQ(row.state, std::string("Host name also at ") +
                                 (row.addressOrder == other.address ? "10.0.1.1" : "10.0.1.17"));
        EXPECT_EQ(row.stateOrder, ui::StateOrder::Conflict);
    }
    presenter().BoardChosen(byAddress[other.address]);
    EXPECT_EQ(view().details.conflict, "Same host name at 10.0.1.1");
    EXPECT_NE(view().status.find("2 boards listed, 2 conflicts"), std::string::npos) << view().status;

    other.ident = "rack-a-11";
    announce(other);
    for (const auto& [id, row] : view().rows) EXPECT_EQ(row.state, row.addressOrder == other.address ? "Renamed from rack-a-01" : "");
    EXPECT_EQ(view().status, "Listening on UDP port " + std::to_string(port_) + ": 2 boards listed");
}

// Find matches the state's words as the rows show them, and "conflict" for every conflict;
// the status line counts each kind, and the State column's order puts problems first.
TEST_F(BoardsTest, FindMatchesTheStateAndTheStatusLineCountsIt) {
    presenter().RememberBoardsChanged(true);
    announce(kBuild);
    presenter().ExitAsked();
    open();  // Buildroot: remembered, not heard yet
    announce(kRackA1);
    now_ += 200s;
    Board intruder = kRackB1;
    intruder.address = kRackA2.address;
    announce(kRackA2);
    announce(intruder);
    announce(kRackB1);
    presenter().Tick();  // rack-a-01 goes silent
    EXPECT_EQ(view().status, "Listening on UDP port " + std::to_string(port_) +
                                 ": 4 boards listed, 1 conflict, 1 silent, 1 not heard yet");
    const std::map<std::string, ui::StateOrder> orders{{"Buildroot", ui::StateOrder::Remembered},
                                                        {"rack-a-01", ui::StateOrder::Silent},
                                                        {"rack-a-02", ui::StateOrder::Conflict},
                                                        {"rack-b-01", ui::StateOrder::Usual}};
    for (const auto& [host, order] : orders) EXPECT_EQ(view().row(host)->stateOrder, order) << host;

    const struct {
        const char* text;
        std::vector<std::string> shown;
    } cases[] = {
        {"silent", {"rack-a-01"}},
        {"SILENT", {"rack-a-01"}},
        {"conflict", {"rack-a-02"}},
        {"also announced", {"rack-a-02"}},
        {"remembered", {"Buildroot"}},
        {"not heard", {"Buildroot"}},
        {"rack-b-01", {"rack-a-02", "rack-b-01"}},  // the claim's name is a state's word too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        presenter().FilterChanged(c.text);
        EXPECT_EQ(view().shownHosts(), c.shown);
    }
    // Boards going silent while "silent" is set are shown as they go.
    presenter().FilterChanged("silent");
    now_ += 200s;
    presenter().Tick();
    EXPECT_EQ(view().shownHosts(), (std::vector<std::string>{"rack-a-01", "rack-a-02", "rack-b-01"}));
    EXPECT_NE(view().status.find("3 of 4 boards, 1 conflict, 3 silent, 1 not heard yet"), std::string::npos)
        << view().status;
}

TEST_F(BoardsTest, RemovingSilentBoardsAsksFirstAndFreesTheirAddresses) {
    presenter().RemoveSilentAsked();
    EXPECT_EQ(view().messages, (std::vector<RecordedMessage>{{"No board is silent.", ui::MessageKind::Notice}}));
    EXPECT_TRUE(view().questions.empty());

    announce(kRackA1);
    announce(kRackB1);
    now_ += 200s;
    announce(kRackA2);
    presenter().Tick();
    choose("rack-a-01");

    presenter().RemoveSilentAsked();  // answered No, as closing the question does
    ASSERT_EQ(view().questions, std::vector<std::string>{"Remove the 2 silent boards from the list?"});
    EXPECT_EQ(view().rows.size(), 3u);

    view().answers = {ui::Answer::Yes};
    presenter().RemoveSilentAsked();
    EXPECT_EQ(view().questions.size(), 2u);
    EXPECT_EQ(view().shownHosts(), std::vector<std::string>{"rack-a-02"});
    EXPECT_FALSE(view().details.address) << "the chosen board went with its row";
    EXPECT_FALSE(view().offered.Has(ui::Action::Ssh));

    announce(kRackA1);  // listed anew
    EXPECT_EQ(view().rows.size(), 2u);
    now_ += 200s;
    announce(kRackA2);
    presenter().Tick();
    presenter().RemoveSilentAsked();
    EXPECT_EQ(view().questions.back(), "Remove the silent board from the list?");
    EXPECT_EQ(view().messages.size(), 1u) << "a question is no message";
}

// Yes removes exactly the boards the question named: one heard again while it was open stays,
// one gone silent meanwhile was not asked about and stays too.
TEST_F(BoardsTest, RemovingSilentBoardsRemovesExactlyTheBoardsNamed) {
    announce(kRackA1);
    announce(kRackA2);
    now_ += 100s;
    announce(kRackB1);
    now_ += 100s;  // rack-a-01 and rack-a-02 silent, rack-b-01 heard 100 s ago
    announce(kBuild);
    presenter().Tick();
    view().onQuestion = [this](const std::string&) {
        announce(kRackA2);
        now_ += 30s;  // rack-b-01 silent now
        presenter().Tick();
    };
    view().answers = {ui::Answer::Yes};
    presenter().RemoveSilentAsked();
    ASSERT_EQ(view().questions, std::vector<std::string>{"Remove the 2 silent boards from the list?"});
    EXPECT_EQ(view().shownHosts(), (std::vector<std::string>{"Buildroot", "rack-a-02", "rack-b-01"}));
}

// Boards remembered and not heard yet are not silent boards: after a start they are neither
// counted nor removed. A silent board removed is forgotten, so it does not come back.
TEST_F(BoardsTest, RemovingSilentBoardsKeepsTheRememberedNotHeardAndForgetsTheRemoved) {
    presenter().RememberBoardsChanged(true);
    for (const Board& board : {kRackA1, kRackA2, kRackB1}) announce(board);
    presenter().ExitAsked();

    open();
    presenter().RemoveSilentAsked();
    EXPECT_TRUE(view().questions.empty());
    EXPECT_EQ(view().messages.back().text,
              "No board is silent. 3 remembered boards have not been heard in this run yet. Forget "
              "board removes one.");

    announce(kRackA1);
    announce(kBuild);
    now_ += 200s;
    announce(kBuild);
    presenter().Tick();
    view().answers = {ui::Answer::Yes};
    presenter().RemoveSilentAsked();
    ASSERT_EQ(view().questions, std::vector<std::string>{
                                    "Remove the silent board from the list? 2 remembered boards have not "
                                    "been heard in this run yet. They stay."});
    EXPECT_EQ(view().shownHosts(), (std::vector<std::string>{"Buildroot", "rack-a-02", "rack-b-01"}));
    presenter().ExitAsked();

    open();
    EXPECT_EQ(view().shownHosts(), (std::vector<std::string>{"Buildroot", "rack-a-02", "rack-b-01"}));
}

TEST_F(BoardsTest, RememberedBoardsComeBackGreyedAcrossRunsUntilHeardOrForgotten) {
    presenter().RememberBoardsChanged(true);
    announce(kRackA1);
    announce(kRackA2);
    // The first run is ended through the presenter before open() starts the next one on the same
    // session.
    presenter().ExitAsked();

    open();
    EXPECT_TRUE(view().remember);
    ASSERT_EQ(view().rows.size(), 2u);
    EXPECT_TRUE(view().row("rack-a-01")->greyed);
    EXPECT_EQ(view().row("rack-a-01")->state, "Remembered, not heard yet");

    // Taken before the board is heard, to compare with the id afterwards; a new id would mean the
    // row had been replaced and a choice on it lost.
    const BoardId remembered = idOf("rack-a-01");
    announce(kRackA1);
    EXPECT_EQ(idOf("rack-a-01"), remembered) << "heard again, it keeps its row";
    EXPECT_FALSE(view().row("rack-a-01")->greyed);

    choose("rack-a-02");
    presenter().ForgetAsked();
    EXPECT_EQ(view().row("rack-a-02"), nullptr);
    presenter().ExitAsked();

    open();
    EXPECT_EQ(view().shownHosts(), std::vector<std::string>{"rack-a-01"});
}

// The list's columns as the view leaves them at exit come back to the next run's view; a first
// run restores none.
TEST_F(BoardsTest, TheListsColumnsAreKeptAcrossRuns) {
    EXPECT_EQ(view().restoredColumns, std::nullopt);
    view().columns = {{120, 90, 140, 80, 100, 150, 60, 110, 70}, ui::BoardColumn::LastHeard, true};
    presenter().ExitAsked();
    open();
    EXPECT_EQ(view().restoredColumns,
              (ui::ListColumns{{120, 90, 140, 80, 100, 150, 60, 110, 70}, ui::BoardColumn::LastHeard, true}));
    EXPECT_EQ(view().siteColumn, false) << "no broker is set";
}

// A window setting that cannot be stored is told as the store's other failures are, with the
// store's place: a remembered choice at once, the window's size and columns once at exit.
TEST_F(BoardsTest, SettingsThatCannotBeStoredAreTold) {
    const std::string file = session_.persistentRoot() + "/settings.ini";
    std::filesystem::create_directories(session_.persistentRoot());
    std::ofstream(file) << "\x01\x02 not settings";
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"remember_boards", [this] { presenter().RememberBoardsChanged(true); }},
        {"window_at_exit", [this] { presenter().ExitAsked(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view().messages.clear();
        c.change();
        ASSERT_EQ(view().messages.size(), 1u);
        EXPECT_EQ(view().messages[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(view().messages[0].text.rfind("Settings could not be stored to " + file + ": ", 0), 0u)
            << view().messages[0].text;
    }
}

TEST_F(BoardsTest, ADamagedKnownBoardsFileIsSetAsideAndReported) {
    ASSERT_TRUE(sessions::WriteSetting(sessions::settings::kRememberBoards, "1"));
    ASSERT_TRUE(platform::ReplaceDataFile("known-boards", "this is not a list of boards\n"));
    open();
    ASSERT_EQ(view().messages.size(), 1u);
    EXPECT_EQ(view().messages[0].kind, ui::MessageKind::Warning);
    EXPECT_NE(view().messages[0].text.find("is damaged"), std::string::npos) << view().messages[0].text;
    EXPECT_TRUE(view().rows.empty());
    // Set aside with its text, not emptied.
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(session_.persistentRoot())) {
        if (entry.path().filename().string().find("damaged") == std::string::npos) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        kept = text.str() == "this is not a list of boards\n";
    }
    EXPECT_TRUE(kept);
}

TEST_F(BoardsTest, OwnActionsAreOfferedByPatternAndStartTheirProgram) {
    session_.stubs().add("board-web");
    ASSERT_TRUE(platform::ReplaceDataFile(
        "actions.ini",
        "[Web page]\nprogram = board-web\narguments = http://{ip}/ {host}\n\n"
        "[Only for sensors]\nprogram = board-web\ninfo = Sensor*\n\n"
        "[Broken]\narguments = {ip}\n"));
    open();
    // The broken entry is reported where it stops nothing: the status line names the file,
    // the dialog gives the reason above the text.
    EXPECT_TRUE(view().messages.empty());
    const std::string note = "; 1 own action skipped: " + platform::DataFilePath("actions.ini");
    EXPECT_EQ(view().status.substr(view().status.size() - std::min(note.size(), view().status.size())), note)
        << view().status;
    presenter().EditUserActionsAsked();  // cancelled
    EXPECT_NE(window().actionsView.shownProblems.find("Line 9"), std::string::npos)
        << window().actionsView.shownProblems;
    EXPECT_EQ(view().userActions, (std::vector<std::string>{"Web page", "Only for sensors"}));

    announce(kRackA1);
    choose("rack-a-01");
    EXPECT_EQ(view().offered.own, (std::vector<bool>{true, false}));
    presenter().UserActionAsked(1);  // not offered: nothing runs
    presenter().UserActionAsked(0);
    const auto runs = session_.stubs().waitFor(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, (std::vector<std::string>{"http://10.0.1.1/", "rack-a-01"}));
}

TEST_F(BoardsTest, EditedActionsAreSavedWholeAndOfferedAtOnce) {
    presenter().EditUserActionsAsked();  // cancelled: the examples were shown, nothing saved
    EXPECT_NE(window().actionsView.shown.find("ssh-copy-id"), std::string::npos);
    EXPECT_FALSE(platform::ReadDataFile("actions.ini", 4096));

    window().actionsView.answer = "[Ping]\nprogram = ping\narguments = -c 1 {ip}\n";
    presenter().EditUserActionsAsked();
    EXPECT_EQ(view().userActions, std::vector<std::string>{"Ping"});
    EXPECT_EQ(platform::ReadDataFile("actions.ini", 4096).value(), *window().actionsView.answer);
    EXPECT_EQ(view().status.find("own action"), std::string::npos) << view().status;

    // Saved broken, the entry is reported at once and noted in the status line until mended.
    window().actionsView.answer = "[Broken]\narguments = {ip}\n\n[Also broken]\n";
    presenter().EditUserActionsAsked();
    ASSERT_EQ(view().messages.size(), 1u);
    EXPECT_NE(view().status.find("2 own actions skipped: "), std::string::npos) << view().status;
    window().actionsView.answer = "[Ping]\nprogram = ping\n";
    presenter().EditUserActionsAsked();
    EXPECT_TRUE(window().actionsView.shownProblems.find("Line 1") != std::string::npos);
    EXPECT_EQ(view().status.find("own action"), std::string::npos) << view().status;
}

TEST_F(BoardsTest, TheSavedListHoldsTheBoardsTheFilterShows) {
    for (const Board& board : {kRackA1, kRackA2, kRackB1}) announce(board);
    presenter().FilterChanged("rack-a");
    const std::vector<std::string> lines = savedList(ui::ExportFormat::Csv);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("rack-a-01"), std::string::npos);
    EXPECT_NE(lines[2].find("rack-a-02"), std::string::npos);
}

// Boards of other sites, from a broker, beside the boards heard here.
class SitesTest : public BoardsTest {
protected:
    void SetUp() override {
        withSites_ = true;
        BoardsTest::SetUp();
    }
    // The site's latest message of a board: heard now, expiring after its time to live.
    discovery::RemoteBoard remote(const char* site, const Board& board, std::chrono::seconds ttl = 60s) {
        discovery::RemoteBoard remote{site, board.ident, {}, now_, now_, now_ + ttl};
        discovery::DeviceRecord& record = remote.record;
        std::memset(&record, 0, sizeof record);
        record.ipAddress = board.address;
        for (int i = 0; i < 3; ++i)
            record.macAddress[i] = static_cast<std::uint16_t>(board.mac[2 * i] | board.mac[2 * i + 1] << 8);
        std::strncpy(record.ident, board.ident.c_str(), sizeof record.ident - 1);
        std::strncpy(record.deviceInfo, board.info.c_str(), sizeof record.deviceInfo - 1);
        std::strncpy(record.deviceName, board.name.c_str(), sizeof record.deviceName - 1);
        return remote;
    }
    std::string statusAfterPort() const {
        const std::size_t at = view().status.find("; ");
        return at == std::string::npos ? std::string() : view().status.substr(at + 2);
    }
    const RecordingMainView& view() const { return window_->view; }
    using BoardsTest::view;
};

TEST_F(SitesTest, BoardsOfEverySiteAreListedBesideTheOnesHeardHere) {
    announce(kRackA1);
    // Another site's board at the same address and MAC is another board: no conflict.
    Board lab1 = kRackA1;
    lab1.ident = "lab1-a";
    const Board lab2{"lab2-b", 0x0A000102, {0x02, 0, 0, 0, 0xB2, 0x02}, "Cortex-M4", "Spare"};
    sites_.arrive({remote("lab1", lab1), remote("lab2", lab2)});
    EXPECT_EQ(view().shownHosts(), (std::vector<std::string>{"lab1-a", "lab2-b", "rack-a-01"}));
    EXPECT_EQ(view().siteColumn, true);
    EXPECT_EQ(view().row("lab1-a")->site, "lab1");
    EXPECT_EQ(view().row("lab1-a")->state, "");
    EXPECT_EQ(view().row("rack-a-01")->site, "This network");
    EXPECT_EQ(view().status, "Listening on UDP port " + std::to_string(port_) +
                                 ": 3 boards listed; broker connected: 2 sites");

    choose("lab2-b");
    EXPECT_EQ(view().details.site, "lab2");
    EXPECT_EQ(view().details.lastHeard, "0 s ago");
    choose("rack-a-01");
    EXPECT_EQ(view().details.site, "This network");

    // A newer message replaces the row: the board came back at another address.
    const BoardId row = idOf("lab1-a");
    lab1.address = 0x0A000909;
    now_ += 5s;
    sites_.arrive({remote("lab1", lab1)});
    EXPECT_EQ(idOf("lab1-a"), row);
    EXPECT_EQ(view().row("lab1-a")->address, "10.0.9.9");
    EXPECT_EQ(view().rows.size(), 3u);

    // The saved list names the site of each remote board.
    std::vector<std::string> sites;
    for (const std::string& line : savedList(ui::ExportFormat::Json))
        if (const std::size_t at = line.find(",\"site\":"); at != std::string::npos) sites.push_back(line.substr(at));
    EXPECT_EQ(sites, (std::vector<std::string>{",\"site\":\"lab2\"},", ",\"site\":\"lab1\"}"}));

    // The filter finds a board by its site.
    presenter().FilterChanged("LAB2");
    EXPECT_EQ(view().shownHosts(), std::vector<std::string>{"lab2-b"});
    EXPECT_NE(view().status.find("1 of 3 boards"), std::string::npos) << view().status;

    // The broker's state reaches the status line as it changes.
    sites_.status = {discovery::RemoteStatus::State::Down, "connection refused", 2};
    sites_.arrive({});
    EXPECT_EQ(statusAfterPort(), "broker down: connection refused, 2 messages dropped");
}

TEST_F(SitesTest, ABoardGreysWhenItsMessageExpiresAndIsNeverRemembered) {
    sites_.arrive({remote("lab1", kRackB1, 30s)});
    presenter().RememberBoardsChanged(true);  // the boards listed then are remembered: not this one
    now_ += 29s;
    presenter().Tick();
    EXPECT_FALSE(view().row("rack-b-01")->greyed);
    now_ += 1s;
    presenter().Tick();
    EXPECT_TRUE(view().row("rack-b-01")->greyed);
    EXPECT_EQ(view().row("rack-b-01")->state, "Silent");
    // A site whose boards are all silent is not counted: its relay may be gone.
    EXPECT_EQ(statusAfterPort(), "broker connected: 0 sites");
    EXPECT_NE(view().status.find("1 board listed, 1 silent"), std::string::npos) << view().status;
    sites_.arrive({remote("lab1", kRackB1, 30s)});  // the relay heard it again
    EXPECT_FALSE(view().row("rack-b-01")->greyed);
    EXPECT_EQ(view().row("rack-b-01")->state, "");
    EXPECT_EQ(statusAfterPort(), "broker connected: 1 site");

    // Its address is another network's: the next run lists nothing until its site sends it.
    presenter().ExitAsked();
    open();
    EXPECT_TRUE(view().rows.empty());
}

TEST_F(SitesTest, ActionsStartTowardTheAddressOfTheLatestMessage) {
    Board board = kRackA2;  // not ARM64: Telnet and FTP
    board.address = Loopback(9);
    sites_.arrive({remote("lab1", board)});
    choose("rack-a-02");
    presenter().ActionAsked(ui::Action::Ftp);
    board.address = Loopback(10);
    sites_.arrive({remote("lab1", board)});  // while chosen
    // The board is not chosen again: the second action must take the new address from the row that
    // is still chosen.
    presenter().ActionAsked(ui::Action::Ftp);
    const auto runs = session_.stubs().waitFor(2);
    ASSERT_EQ(runs.size(), 2u);
    // The stubs record what each action passed on, so the two addresses show which message each
    // start used.
    EXPECT_EQ(runs[0].args, std::vector<std::string>{"ftp://127.0.0.9"});
    EXPECT_EQ(runs[1].args, std::vector<std::string>{"ftp://127.0.0.10"});
}

}  // namespace
