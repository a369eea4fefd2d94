#pragma once
// The main window's behaviour, without a toolkit: the rows and what they say (last heard,
// silence, conflicts), the filter, which board is chosen and what its details say, which
// actions it is offered (the built-in ones and the user's own), the status line, the board
// menu, remembered boards and the boards' notes, the saved list, the session actions and the exit routine. It talks
// to its view in the program's words (main_view.h) and to the device list, the listener and
// the sessions, which the application owns. It does not receive datagrams or start programs
// itself. What the operations below it report, and what they ask (a changed certificate), it
// shows and asks through the view alone.

#include "discovery/board_filter.h"
#include "discovery/device_list.h"
#include "discovery/heard_time.h"
#include "discovery/listener.h"
#include "discovery/remote_board.h"
#include "platform/timer.h"
#include "sessions/sessions.h"
#include "ui/board_notices.h"
#include "ui/board_notes_view.h"
#include "ui/board_texts.h"
#include "ui/known_boards_keeper.h"
#include "ui/main_view.h"
#include "ui/own_actions.h"
#include "ui/user_actions_view.h"
#include "ui/user_name_view.h"

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ui {

// What the presenter works with; all of it is the application's and outlives the presenter.
struct PresenterParts {
    discovery::DeviceList& boards;
    discovery::Listener& listener;
    sessions::Sessions& sessions;
    UserNameView& userNameView;
    UserActionsView& userActionsView;
    discovery::Clock clock = discovery::SystemClock();
    // The boards of other sites; none without a broker.
    discovery::RemoteBoardSource* remote = nullptr;
    // The notes dialog; none: the board menu's Edit notes does nothing.
    BoardNotesView* notesView = nullptr;
};

class MainPresenter final : public MainViewEvents, private sessions::SessionPrompt {
public:
    // How often remembered boards are saved while the window runs (and once at exit).
    static constexpr std::chrono::seconds kSaveEvery{60};

    // The title is "Tarnlight <version>".
    MainPresenter(PresenterParts parts, const std::string& version);
    ~MainPresenter() override;

    // Shows the window's state on the view (size, remembered boards, the user's actions) and
    // starts discovery, whose boards reach the view from then on.
    void Attach(MainView& view);
    // Brings silence and the details' "last heard" up to the clock's time; the timer calls it
    // at the next moment one of them changes.
    void Tick();
    // When the timer calls Tick next, on the clock's time; nothing while nothing can change.
    std::optional<discovery::HeardTime> NextTick() const { return nextTick_; }

    void BoardChosen(discovery::BoardId board) override;
    void NothingChosen() override;
    void BoardActivated() override;
    void ActionAsked(Action action) override;
    void UserActionAsked(std::size_t index) override;
    void ClearAsked() override;
    void CopyAsked(CopyItem item) override;
    bool CopyMenuAsked() override;
    void FilterChanged(const std::string& text) override;
    void RemoveSilentAsked() override;
    void ForgetAsked() override;
    // Edits the chosen board's note, tags and login, kept by its MAC with the remembered
    // boards (for this run only while boards are not remembered).
    void NotesAsked() override;
    void SaveListAsked() override;
    void EditUserActionsAsked() override;
    void RememberBoardsChanged(bool remember) override;
    void NotifyChanged(bool notify) override;
    void BoardNotifyChanged(bool notify) override;
    void UserNameAsked() override;
    void VersionAsked() override;
    // The window, and whatever is open over it, goes first; the clean-ups follow once every
    // handler that was running has returned, so that nothing an abandoned action still does
    // (a login it records) comes after them.
    void ExitAsked() override;

private:
    class Handling;

    bool AskYesNo(const std::string& question) override;
    void Tell(const sessions::Outcome& outcome) override;

    Moment Now() const;
    void BoardListed(discovery::BoardId board);
    void BoardHeard(const discovery::Heard& heard);
    void RemoteChanged();
    std::string LocalSite() const;
    static bool IsRemote(const discovery::ListedBoard* listed) { return listed && !listed->site.empty(); }
    void MarkChanged(discovery::BoardId board);
    // Keeps the status line's counts of the board as its row now is.
    void CountRow(const BoardRow& row, const discovery::ListedBoard& listed);
    // Desktop notifications: what happened to a board, gathered while it is told about; sent
    // once due (board_notices.h).
    bool Notifies(const discovery::ListedBoard& listed) const;
    void Notice(NoticeKind kind, const BoardRow& row, const discovery::ListedBoard& listed);
    void NoticeAppeared(discovery::BoardId board);
    void SendNotices();
    void ShowBoardNotify();
    void ShowChangedRows();
    // Forgets the boards heard here from the remembered boards (and their file, while boards
    // are remembered); the rows stay.
    void ForgetKnown(const std::vector<discovery::BoardId>& boards);
    // The moment a board not silent now goes silent.
    discovery::HeardTime SilentFrom(const discovery::ListedBoard& listed) const;
    // The timer runs to the earliest change: silence, the chosen board's "last heard", a save.
    void ScheduleTick();
    void TickBy(discovery::HeardTime due);
    void ShowStatus();
    void ShowChosen();
    void ForgetChoice();
    void RemoveRows(const std::vector<discovery::BoardId>& boards);
    void ShowOwnActionProblems();
    void OfferActionsFor(const discovery::DeviceRecord* board);
    void RunAction(Action action, const discovery::DeviceRecord& board);
    sessions::Outcome StartAction(Action action, const discovery::DeviceRecord& board);
    // The board's own login, checked again as a hand may have edited the file; empty: none.
    std::optional<std::string> LoginFor(const discovery::DeviceRecord& board);
    void RunCleanUpsOnceUnwound();

    discovery::DeviceList& boards_;
    discovery::Listener& listener_;
    sessions::Sessions& sessions_;
    UserNameView& userNameView_;
    UserActionsView& userActionsView_;
    discovery::Clock clock_;
    discovery::RemoteBoardSource* remote_;
    BoardNotesView* notesView_;
    // How many remote boards each site has that are not silent, for the status line; and
    // those boards.
    std::map<std::string, int> siteBoards_;
    std::set<discovery::BoardId> liveRemote_;
    std::string title_;
    MainView* view_ = nullptr;
    std::chrono::seconds silentAfter_;
    bool rememberBoards_ = false;
    KnownBoardsKeeper known_;
    OwnActions ownActions_;
    discovery::BoardFilter filter_;
    std::string filterText_;
    // Rows whose texts changed since they were last shown, in no order, maybe twice.
    std::vector<discovery::BoardId> changed_;
    // The boards shown greyed as silent, so a tick knows whose rows change.
    std::set<discovery::BoardId> silent_;
    // For the status line: boards heard this run and silent since; remembered ones not heard.
    std::set<discovery::BoardId> quiet_;
    std::set<discovery::BoardId> remembered_;
    // The boards shown as in conflict, so that a new conflict is told once.
    std::set<discovery::BoardId> conflicted_;
    bool notify_ = false;
    // The MACs of the boards chosen for notifications; none chosen: every board is told.
    std::set<std::string> notifyBoards_;
    BoardNotices notices_;
    bool noNotificationService_ = false;  // the last notification found none: the status says so
    // The boards the filter hides, so the rows shown are counted without a walk over all.
    std::set<discovery::BoardId> hidden_;
    platform::Timer tick_;
    std::optional<discovery::HeardTime> nextTick_;
    discovery::HeardTime nextSave_{};
    bool ticking_ = false;  // from Attach to the exit
    // The chosen board's handle and a copy of its record as it was chosen, whatever happens
    // to the list meanwhile.
    std::optional<discovery::BoardId> chosenBoard_;
    std::optional<discovery::DeviceRecord> chosen_;
    OfferedActions offered_;
    // Handlers on the stack: an exit asked from a nested loop (a message box, a dialog, a
    // waited start) waits for them to return before it cleans up.
    int handlersRunning_ = 0;
    bool cleanUpsPending_ = false;
};

}  // namespace ui
