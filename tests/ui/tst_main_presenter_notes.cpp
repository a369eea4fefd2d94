// The presenter with the user's notes of boards: edited from the board menu, shown in the Notes
// column, found by Find, kept by MAC across runs while boards are remembered (for the run
// alone otherwise), and the board's login used by the actions that log in; over the recording
// view of presenter_fixture.h.

#include "presenter_fixture.h"

#include "platform/data_file.h"
#include "sessions/client_start.h"
#include "sessions/target_user.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using discovery::BoardNotes;

class NotesTest : public BoardsTest {
protected:
    // The board's notes as the user confirms them in the dialog.
    void edit(const std::string& hostName, const BoardNotes& notes) {
        choose(hostName);
        window().notesView.answer = notes;
        presenter().NotesAsked();
    }
    std::string knownBoardsFile() {
        const platform::Result<std::string> text = platform::ReadDataFile("known-boards", 1 << 20);
        return text ? *text : std::string();
    }
};

// What is typed is tidied, shown in the board's row (and its twin's, by MAC), and found.
TEST_F(NotesTest, NotesShowInTheColumnAndAreFound) {
    for (const Board& board : {kRackA1, kRackA2, kRackB1}) announce(board);
    edit("rack-a-01", {"  PSU swapped ", " lab2 ,, Flaky ,", "root"});
    ASSERT_EQ(window().notesView.shown.size(), 1u);
    EXPECT_EQ(window().notesView.shown[0].board, "rack-a-01 (02:00:00:00:A1:01)");
    EXPECT_EQ(view().row("rack-a-01")->notes, "PSU swapped [lab2, Flaky]");
    EXPECT_EQ(view().row("rack-a-02")->notes, "");
    edit("rack-b-01", {"", "lab2", ""});
    EXPECT_EQ(view().row("rack-b-01")->notes, "[lab2]");

    const struct {
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {"lab2", {"rack-a-01", "rack-b-01"}},
        {"psu SWAP", {"rack-a-01"}},
        {"flaky", {"rack-a-01"}},
        {"swapped [", {}},  // the column's brackets are not the notes
        {"root", {}},       // the login is not a note
        {"rack-a", {"rack-a-01", "rack-a-02"}},
    };
    for (const auto& c : cases) {
        presenter().FilterChanged(c.filter);
        std::vector<std::string> shown;
        for (const auto& [board, row] : view().rows)
            if (row.shown) shown.push_back(row.hostName);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown) << c.filter;
    }
    // A row edited while the filter is set passes it or not by its new notes.
    presenter().FilterChanged("spare");
    edit("rack-a-02", {"spare", "", ""});
    EXPECT_TRUE(view().row("rack-a-02")->shown);
    // Emptied, the notes are gone.
    edit("rack-a-02", {"", " , ", ""});
    EXPECT_EQ(view().row("rack-a-02")->notes, "");
    EXPECT_FALSE(view().row("rack-a-02")->shown);
}

// Cancel keeps what was there; a login no client would take cannot be confirmed; a board that
// announces no MAC has nowhere to keep notes.
TEST_F(NotesTest, CancelARefusedLoginAndABoardWithoutMacKeepNothing) {
    announce(kRackA1);
    edit("rack-a-01", {"first", "", ""});
    choose("rack-a-01");
    window().notesView.answer.reset();
    presenter().NotesAsked();
    EXPECT_EQ(window().notesView.shown.back().notes, (BoardNotes{"first", "", ""}));
    EXPECT_EQ(view().row("rack-a-01")->notes, "first");

    edit("rack-a-01", {"second", "", "-oProxyCommand=x"});
    EXPECT_FALSE(window().notesView.loginProblem.empty());
    EXPECT_EQ(window().notesView.loginProblem, sessions::TargetUserRefusal("-oProxyCommand=x"));
    EXPECT_EQ(view().row("rack-a-01")->notes, "first");

    const Board noMac{"no-mac", 0x0A000401, {0, 0, 0, 0, 0, 0}, "ARM64", "x"};
    announce(noMac);
    const std::size_t dialogs = window().notesView.shown.size();
    edit("no-mac", {"note", "", ""});
    EXPECT_EQ(window().notesView.shown.size(), dialogs) << "no dialog opens";
    ASSERT_FALSE(view().messages.empty());
    EXPECT_EQ(view().messages.back().text, "This board announces no MAC address, so no notes can be kept for it.");
    EXPECT_EQ(view().row("no-mac")->notes, "");
}

// Remembered boards keep their notes by MAC in their file, and the next run shows them even on
// a board heard at another address. Not remembered, notes last for the run, and turning
// Remember boards on keeps them.
TEST_F(NotesTest, NotesAreKeptWithTheRememberedBoardsOrForTheRun) {
    announce(kRackA1);
    edit("rack-a-01", {"for this run", "", ""});
    EXPECT_EQ(window().notesView.shown.back().kept, "Kept for this run only: Remember boards keeps them.");
    EXPECT_EQ(knownBoardsFile(), "");
    open();
    announce(kRackA1);
    EXPECT_EQ(view().row("rack-a-01")->notes, "") << "not remembered: gone with the run";

    edit("rack-a-01", {"kept", "lab2", "root"});
    presenter().RememberBoardsChanged(true);
    EXPECT_NE(knownBoardsFile().find("notes\t02:00:00:00:A1:01\tkept\tlab2\troot\n"), std::string::npos)
        << knownBoardsFile();
    choose("rack-a-01");
    window().notesView.answer.reset();
    presenter().NotesAsked();
    EXPECT_EQ(window().notesView.shown.back().kept, "Kept with the remembered boards.");

    open();
    EXPECT_EQ(view().row("rack-a-01")->notes, "kept [lab2]") << "remembered, not heard yet";
    Board moved = kRackA1;
    moved.address = 0x0A000199;
    moved.ident = "rack-a-01-new";
    announce(moved);
    EXPECT_EQ(view().row("rack-a-01-new")->notes, "kept [lab2]") << "the same MAC elsewhere";
    edit("rack-a-01-new", {"", "", ""});
    EXPECT_EQ(knownBoardsFile().find("notes\t"), std::string::npos) << "emptied, they are forgotten";
    EXPECT_EQ(knownBoardsFile().rfind("tarnlight known boards 1\n", 0), 0u) << "a file without notes stays of the first version";
}

// The actions that log in use the board's login instead of the target user, and so does the
// command copied; other boards keep the target user.
TEST_F(NotesTest, ActionsLogInWithTheBoardsLogin) {
    ASSERT_TRUE(sessions::StoreTargetUser("service").Quiet());
    for (const Board& board : {kRackA1, kRackB1}) announce(board);
    edit("rack-a-01", {"", "", "lab"});
    const struct {
        const char* host;
        ui::Action action;
        std::size_t starts;  // SSH opens a terminal that starts ssh
        const char* client;
        std::vector<std::string> args;
    } cases[] = {
        {"rack-a-01", ui::Action::Sftp, 1, "xdg-open", {"sftp://lab@10.0.1.1"}},
        {"rack-a-01", ui::Action::Ssh, 2, "ssh", {"lab@10.0.1.1"}},
        {"rack-b-01", ui::Action::Sftp, 1, "xdg-open", {"sftp://service@10.0.2.1"}},
    };
    for (const auto& c : cases) {
        session_.stubs().clearLog();
        choose(c.host);
        presenter().ActionAsked(c.action);
        const std::vector<Invocation> runs = session_.stubs().waitFor(c.starts);
        const auto run = std::find_if(runs.begin(), runs.end(), [&](const Invocation& i) { return i.program == c.client; });
        ASSERT_NE(run, runs.end()) << c.host << " " << c.client;
        EXPECT_EQ(run->args, c.args) << c.host << " " << c.client;
    }
    choose("rack-a-01");
    presenter().CopyAsked(ui::CopyItem::Command);
    choose("rack-b-01");
    presenter().CopyAsked(ui::CopyItem::Command);
    EXPECT_EQ(view().copied, (std::vector<std::string>{"ssh lab@10.0.1.1", "ssh service@10.0.2.1"}));
    EXPECT_TRUE(view().messages.empty()) << view().messages.front().text;
}

// A login edited into the file by hand that no client would take is refused at the start,
// which says where to mend it, and starts nothing.
TEST_F(NotesTest, ARefusedLoginFromTheFileStartsNothingAndSaysWhereToMendIt) {
    presenter().RememberBoardsChanged(true);
    ASSERT_TRUE(platform::ReplaceDataFile(
        "known-boards", "tarnlight known boards 2\nnotes\t02:00:00:00:A1:01\t\t\t-oProxyCommand=x\n"));
    open();
    announce(kRackA1);
    choose("rack-a-01");
    session_.stubs().clearLog();
    presenter().ActionAsked(ui::Action::Ssh);
    ASSERT_EQ(view().messages.size(), 1u);
    EXPECT_NE(view().messages[0].text.find("Edit notes"), std::string::npos) << view().messages[0].text;
    EXPECT_TRUE(session_.stubs().waitFor(1, 300ms).empty());
}

// The saved list carries the notes.
TEST_F(NotesTest, TheSavedListCarriesTheNotes) {
    for (const Board& board : {kRackA1, kRackA2}) announce(board);
    edit("rack-a-02", {"=1+1", "lab2, flaky", "root"});
    const std::vector<std::string> lines = savedList(ui::ExportFormat::Csv);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "address,mac,hostName,info,deviceName,firstHeard,lastHeard,note,tags,login\r");
    EXPECT_NE(lines[2].find(",\"'=1+1\",\"lab2, flaky\",root\r"), std::string::npos) << lines[2];
}

}  // namespace
