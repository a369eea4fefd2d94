#pragma once
// The presenter's suites' window: the real device list, listener and sessions, the presenter,
// a recording view and scripted dialogs. Real announcements on loopback reach the listener;
// the store and the program's files are those of a temporary user session; the clock is the
// test's.

#include "ui/main_presenter.h"

#include "announcement_builder.h"
#include "discovery/announcement.h"
#include "discovery/visible_text.h"
#include "platform/datagram_sender.h"
#include "platform/program_end.h"
#include "support/free_udp_port.h"
#include "support/recording_main_view.h"
#include "support/temporary_user_session_posix.h"
#include "ui/views.h"

#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using discovery::BoardId;

// The actions dialog: gives the text the test set, or cancels.
struct ScriptedActionsView final : ui::UserActionsView {
    std::optional<std::string> answer;
    std::string shown;
    std::string shownProblems;
    std::optional<std::string> Edit(const std::string& text, const std::string& problems) override {
        shown = text;
        shownProblems = problems;
        return answer;
    }
};

// The notes dialog: records what it was shown and confirms the answer the test set, once the
// presenter takes its login; without an answer it is cancelled.
struct ScriptedNotesView final : ui::BoardNotesView {
    std::optional<discovery::BoardNotes> answer;
    std::vector<ui::BoardNotesEdit> shown;
    std::string loginProblem;  // what the presenter said of the answer's login
    void Run(const ui::BoardNotesEdit& edit, ui::BoardNotesViewEvents& events) override {
        shown.push_back(edit);
        if (!answer) return;
        loginProblem = events.LoginProblem(answer->login);
        if (loginProblem.empty()) events.NotesConfirmed(*answer);
    }
};

struct Board {
    std::string ident;
    std::uint32_t address;
    std::array<std::uint8_t, 6> mac;
    std::string info = "ARM64";
    std::string name = "board";
};

// Boards of other sites as the test hands them over, and the broker's state it sets.
struct FakeSites final : discovery::RemoteBoardSource {
    std::function<void()> changed;
    std::vector<discovery::RemoteBoard> arrived;
    discovery::RemoteStatus status{discovery::RemoteStatus::State::Connected, "", 0};

    void Start(std::function<void()> callback) override { changed = std::move(callback); }
    std::vector<discovery::RemoteBoard> TakeArrived() override { return std::exchange(arrived, {}); }
    discovery::RemoteStatus Status() const override { return status; }
    void arrive(std::vector<discovery::RemoteBoard> boards) {
        arrived = std::move(boards);
        changed();
    }
};

// The window's parts, as the application puts them together, around a recording view.
struct Window {
    Window(std::uint16_t port, const discovery::Clock& clock, discovery::RemoteBoardSource* remote)
        : listener(boards, port, clock), userNameView(ui::CreateUserNameView()),
          presenter({boards, listener, sessions, *userNameView, actionsView, clock, remote, &notesView}, "1.4") {
        presenter.Attach(view);
    }
    discovery::DeviceList boards;
    discovery::Listener listener;
    sessions::Sessions sessions;
    std::unique_ptr<ui::UserNameView> userNameView;
    ScriptedActionsView actionsView;
    ScriptedNotesView notesView;
    ui::MainPresenter presenter;
    RecordingMainView view;
};

constexpr std::uint32_t Loopback(int last) { return 0x7F000000u | static_cast<std::uint32_t>(last); }

class BoardsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session_.isValid());
        open();
    }

    void TearDown() override { platform::ResetEndingForTesting(); }

    // A fresh run of the window, in place of the one before (which has ended).
    void open() {
        window_.reset();
        platform::ResetEndingForTesting();
        window_ = std::make_unique<Window>(port_, [this] { return now_; }, withSites_ ? &sites_ : nullptr);
    }
    Window& window() { return *window_; }
    RecordingMainView& view() { return window_->view; }
    // Save list as..., in the format, into a file of the test's; the file's lines.
    std::vector<std::string> savedList(ui::ExportFormat format) {
        const std::string path =
            session_.stubs().scratchDir() + (format == ui::ExportFormat::Csv ? "/boards.csv" : "/boards.json");
        view().exportChoice = ui::ExportChoice{path, format};
        presenter().SaveListAsked();
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    ui::MainPresenter& presenter() { return window_->presenter; }

    // A real announcement of the board; returns once its row says it was heard now.
    void announce(const Board& board) {
        AnnouncementFields fields;
        fields.ident = board.ident;
        fields.deviceInfo = board.info;
        fields.deviceName = board.name;
        fields.mac = board.mac;
        fields.addressText = discovery::FormatDottedAddress(board.address);
        fields.length = 216;
        const std::vector<std::uint8_t> datagram = BuildAnnouncement(fields);
        platform::DatagramSender sender;
        ASSERT_TRUE(sender.Open(Loopback(2)));
        ASSERT_TRUE(sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), Loopback(1), port_));
        // Heard: the board's record now says so, or, for another board's claim, the listed one's.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const discovery::ListedBoard* listed = listedAt(board.address);
                if (!listed) return false;
                if (discovery::VisibleText(listed->record.ident) == board.ident)
                    return listed->lastHeard == now_ && !listed->remembered;
                return listed->claimedBy && listed->claimedBy->heard == now_ &&
                       listed->claimedBy->hostName == board.ident;
            },
            5000))
            << board.ident;
    }
    const discovery::ListedBoard* listedAt(std::uint32_t address) {
        for (const BoardId board : window().boards.Boards())
            if (window().boards.Find(board)->ipAddress == address) return window().boards.FindListed(board);
        return nullptr;
    }
    BoardId idOf(const std::string& hostName) { return view().row(hostName)->board; }
    void choose(const std::string& hostName) { presenter().BoardChosen(idOf(hostName)); }

    TemporaryUserSession session_;
    std::uint16_t port_ = FreeUdpPort();
    discovery::HeardTime now_ = discovery::HeardTime{} + 24h * 20000;  // a day in 2024
    FakeSites sites_;
    bool withSites_ = false;
    std::unique_ptr<Window> window_;
};

const Board kRackA1{"rack-a-01", 0x0A000101, {0x02, 0, 0, 0, 0xA1, 0x01}, "ARM64", "Rack a slot 01"};
const Board kRackA2{"rack-a-02", 0x0A000102, {0x02, 0, 0, 0, 0xA1, 0x02}, "Cortex-M4", "Rack a slot 02"};
const Board kRackB1{"rack-b-01", 0x0A000201, {0x02, 0, 0, 0, 0xB2, 0x01}, "ARM64", "Spare"};
const Board kBuild{"Buildroot", 0x0A000301, {0x02, 0, 0, 0, 0xC3, 0x01}, "Sensor hub", "lab"};
