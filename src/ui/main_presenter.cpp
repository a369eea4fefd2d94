#include "ui/main_presenter.h"

#include "discovery/announcement.h"
#include "discovery/board_export.h"
#include "discovery/visible_text.h"
#include "platform/data_file.h"
#include "platform/error_codes.h"
#include "platform/program_end.h"
#include "sessions/client_start.h"
#include "sessions/console_sessions.h"
#include "sessions/target_user.h"
#include "ui/board_notes_presenter.h"
#include "ui/connect_command.h"
#include "ui/discovery_status_text.h"
#include "ui/built_in_actions.h"
#include "ui/offered_actions.h"
#include "ui/record_text.h"
#include "ui/show_outcome.h"
#include "ui/user_name_presenter.h"
#include "ui/window_settings.h"

#include <algorithm>

namespace ui {

namespace {

std::string RememberedNotHeardText(std::size_t count) {
    std::string text = count == 1 ? std::string("1 remembered board has") : std::to_string(count).append(" remembered boards have");
    return text.append(" not been heard in this run yet.");
}

}  // namespace

// Counts a handler on the stack for as long as it runs, then lets the clean-ups run that an
// exit asked meanwhile left pending.
class MainPresenter::Handling {
public:
    explicit Handling(MainPresenter& presenter) : presenter_(presenter) {
        ++presenter_.handlersRunning_;
    }
    ~Handling() {
        --presenter_.handlersRunning_;
        presenter_.RunCleanUpsOnceUnwound();
    }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    MainPresenter& presenter_;
};

MainPresenter::MainPresenter(PresenterParts parts, const std::string& version)
    : boards_(parts.boards), listener_(parts.listener), sessions_(parts.sessions),
      userNameView_(parts.userNameView), userActionsView_(parts.userActionsView),
      clock_(std::move(parts.clock)), remote_(parts.remote), notesView_(parts.notesView),
      title_("Tarnlight " + version),
      silentAfter_(ReadSilentAfter()), tick_([this] { Tick(); }) {}

MainPresenter::~MainPresenter() {
    // No board, status or question may reach a view that is gone.
    listener_.SetBoardListedCallback(nullptr);
    listener_.SetBoardHeardCallback(nullptr);
    listener_.SetStatusCallback(nullptr);
    listener_.SetFailureCallback(nullptr);
    sessions_.remoteDesktop.SetPrompt(nullptr);
}

// A client started earlier asks and tells through these, long after its action returned.
bool MainPresenter::AskYesNo(const std::string& question) {
    return view_ && view_->AskYesNo(question) == Answer::Yes;
}

void MainPresenter::Tell(const sessions::Outcome& outcome) {
    if (view_) ShowOutcome(*view_, outcome);
}

void MainPresenter::Attach(MainView& view) {
    view_ = &view;
    view_->SetTitle(title_);
    if (const std::optional<WindowSize> size = ReadWindowSize()) view_->RestoreSize(*size);
    if (const std::optional<ListColumns> columns = ReadListColumns()) view_->RestoreColumns(*columns);
    ownActions_.Load();
    view_->ShowUserActions(ownActions_.Labels());
    // No action is offered before a board is chosen.
    OfferActionsFor(nullptr);
    rememberBoards_ = ReadRememberBoards();
    view_->ShowRememberBoards(rememberBoards_);
    notify_ = ReadNotify();
    notifyBoards_ = ReadNotifyBoards();
    view_->ShowNotify(notify_);
    view_->ShowBoardNotify(std::nullopt);
    view_->ShowSiteColumn(remote_ != nullptr);
    sessions::Outcome loaded;
    if (rememberBoards_)
        for (const discovery::BoardId board : known_.Load(boards_, loaded)) BoardListed(board);
    ShowOutcome(*view_, loaded);
    ShowChangedRows();
    listener_.SetBoardListedCallback([this](discovery::BoardId board, const discovery::DeviceRecord&) {
        NoticeAppeared(board);
        BoardListed(board);
    });
    listener_.SetBoardHeardCallback([this](const discovery::Heard& heard) { BoardHeard(heard); });
    listener_.SetStatusCallback([this] {
        ShowChangedRows();
        ShowStatus();
    });
    listener_.SetFailureCallback(
        [this](const std::string& text) { view_->ShowMessage(text, MessageKind::Warning); });
    sessions_.remoteDesktop.SetPrompt(this);
    listener_.Create();  // a failure shows in the status line; a held port is tried again
    if (remote_) remote_->Start([this] { RemoteChanged(); });
    ShowStatus();
    ticking_ = true;
    nextSave_ = clock_() + kSaveEvery;
    ScheduleTick();
}

Moment MainPresenter::Now() const { return Moment::At(clock_(), silentAfter_); }

void MainPresenter::BoardListed(discovery::BoardId board) {
    MarkChanged(board);
    const discovery::ListedBoard* listed = boards_.FindListed(board);
    if (rememberBoards_ && listed) known_.Heard(*listed);
}

void MainPresenter::BoardHeard(const discovery::Heard& heard) {
    MarkChanged(heard.board);
    changed_.insert(changed_.end(), heard.regrouped.begin(), heard.regrouped.end());
    const discovery::ListedBoard* listed = boards_.FindListed(heard.board);
    if (rememberBoards_ && listed && heard.kind == discovery::HeardKind::Again) known_.Heard(*listed);
}

// Boards of other sites: listed or replaced, never remembered across runs (their addresses are
// those of other networks).
void MainPresenter::RemoteChanged() {
    for (const discovery::RemoteBoard& board : remote_->TakeArrived()) {
        const discovery::Heard heard = boards_.HearRemote(board);
        if (heard.kind == discovery::HeardKind::Ignored) continue;
        if (heard.kind == discovery::HeardKind::Listed) NoticeAppeared(heard.board);
        MarkChanged(heard.board);
        changed_.insert(changed_.end(), heard.regrouped.begin(), heard.regrouped.end());
        // Its actions start toward the address of its latest message.
        if (chosenBoard_ == heard.board) {
            chosen_ = board.record;
            if (board.record.ipAddress != 0) OfferActionsFor(&*chosen_);
        }
    }
    ShowChangedRows();
    ShowStatus();
}

// What the site field says of a board heard here: only with a broker is there another site.
std::string MainPresenter::LocalSite() const {
    return remote_ && remote_->Status().state != discovery::RemoteStatus::State::Off ? "This network"
                                                                                     : std::string();
}

// The board's row changes, and so do those of the boards with its MAC or its host name: which
// of them is current, and which addresses they name.
void MainPresenter::MarkChanged(discovery::BoardId board) {
    changed_.push_back(board);
    for (const discovery::BoardId twin : boards_.SameMac(board)) changed_.push_back(twin);
    for (const discovery::BoardId namesake : boards_.SameHostName(board)) changed_.push_back(namesake);
}

void MainPresenter::CountRow(const BoardRow& row, const discovery::ListedBoard& listed) {
    const auto keep = [&row](std::set<discovery::BoardId>& set, bool in) {
        if (in)
            set.insert(row.board);
        else
            set.erase(row.board);
    };
    // Only a board heard in this run goes silent or comes back; one remembered is just greyed.
    const bool quiet = row.greyed && !listed.remembered;
    const bool wasQuiet = quiet_.count(row.board) != 0;
    if (quiet && !wasQuiet) Notice(NoticeKind::Silent, row, listed);
    if (!row.greyed && wasQuiet) Notice(NoticeKind::Back, row, listed);
    const bool conflict = row.stateOrder == StateOrder::Conflict;
    if (conflict && !conflicted_.count(row.board)) Notice(NoticeKind::Conflict, row, listed);
    keep(conflicted_, conflict);
    keep(silent_, row.greyed);
    keep(hidden_, !row.shown);
    keep(quiet_, quiet);
    keep(remembered_, listed.remembered);
    if (!IsRemote(&listed)) return;
    const bool wasLive = liveRemote_.count(row.board) != 0;
    if (wasLive == !row.greyed) return;
    keep(liveRemote_, !row.greyed);
    if (!wasLive)
        ++siteBoards_[listed.site];
    else if (--siteBoards_[listed.site] == 0)
        siteBoards_.erase(listed.site);
}

bool MainPresenter::Notifies(const discovery::ListedBoard& listed) const {
    return notify_ && (notifyBoards_.empty() || notifyBoards_.count(discovery::FormatMacText(listed.record)) != 0);
}

void MainPresenter::Notice(NoticeKind kind, const BoardRow& row, const discovery::ListedBoard& listed) {
    if (!Notifies(listed)) return;
    std::string name = row.hostName.empty() ? row.address : row.hostName + " (" + row.address + ")";
    if (!row.site.empty()) name.append(" at ").append(row.site);
    notices_.Add(kind, name);
}

// Heard for the first time: a remembered board heard is listed anew, but is not new.
void MainPresenter::NoticeAppeared(discovery::BoardId board) {
    const discovery::ListedBoard* listed = boards_.FindListed(board);
    if (!listed || remembered_.count(board) != 0 || !Notifies(*listed)) return;
    Notice(NoticeKind::Appeared, BoardRowOf(boards_, board, Now(), filter_, LocalSite()), *listed);
}

void MainPresenter::SendNotices() {
    if (!view_) return;
    const std::vector<Notification> due = notices_.Take(clock_());
    if (!due.empty()) {
        bool shown = true;
        for (const Notification& notification : due) shown = view_->Notify(notification.title, notification.body) && shown;
        // Nothing is lost without a service: the status line says so, and the program goes on.
        if (shown == noNotificationService_) {
            noNotificationService_ = !shown;
            ShowStatus();
        }
    }
    if (notices_.Pending()) TickBy(notices_.DueAt());
}

void MainPresenter::ShowChangedRows() {
    if (changed_.empty() || !view_) return;
    std::sort(changed_.begin(), changed_.end());
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    const Moment now = Now();
    const std::string localSite = LocalSite();
    std::vector<BoardRow> rows;
    rows.reserve(changed_.size());
    for (const discovery::BoardId board : changed_) {
        const discovery::ListedBoard* listed = boards_.FindListed(board);
        if (!listed) continue;
        rows.push_back(BoardRowOf(boards_, board, now, filter_, localSite, known_.NotesOf(listed->record)));
        CountRow(rows.back(), *listed);
    }
    const bool chosenChanged =
        chosenBoard_ && std::binary_search(changed_.begin(), changed_.end(), *chosenBoard_);
    changed_.clear();
    view_->ShowBoards(rows);
    // A board heard goes silent later than any board waited for, unless none is.
    for (const BoardRow& row : rows)
        if (!row.greyed) TickBy(SilentFrom(*boards_.FindListed(row.board)));
    if (chosenChanged) ShowChosen();
    SendNotices();
}

discovery::HeardTime MainPresenter::SilentFrom(const discovery::ListedBoard& listed) const {
    if (IsRemote(&listed)) return listed.expiresAt;
    // Silent once quiet for longer than the threshold: the clock's next step after it.
    return listed.lastHeard + silentAfter_ + std::chrono::milliseconds(1);
}

void MainPresenter::ScheduleTick() {
    nextTick_.reset();
    tick_.Stop();
    const discovery::HeardTime now = clock_();
    if (rememberBoards_) TickBy(nextSave_);
    if (notices_.Pending()) TickBy(notices_.DueAt());
    for (const discovery::BoardId board : boards_.Boards())
        if (!silent_.count(board)) TickBy(SilentFrom(*boards_.FindListed(board)));
    if (chosenBoard_)
        if (const discovery::ListedBoard* listed = boards_.FindListed(*chosenBoard_); listed && !listed->remembered)
            TickBy(AgoTextChangesAt(listed->lastHeard, now));
}

void MainPresenter::TickBy(discovery::HeardTime due) {
    if (!ticking_ || (nextTick_ && *nextTick_ <= due)) return;
    nextTick_ = due;
    using namespace std::chrono;
    const long long wait = duration_cast<milliseconds>(due - clock_()).count() + 1;
    // A coarse timer may fire up to 5% early, and a tick before the change is one for nothing;
    // a minute at most, in case the clock is set meanwhile.
    tick_.Start(static_cast<int>(std::clamp<long long>(wait + wait / 20, 1, 60 * 1000)));
}

void MainPresenter::Tick() {
    const Silence silence = Now().silence;
    // Rows that went silent, or heard again meanwhile, are drawn anew.
    const std::vector<discovery::BoardId> silentNow = boards_.Silent(silence.now, silence.threshold);
    const std::set<discovery::BoardId> silentSet(silentNow.begin(), silentNow.end());
    for (const discovery::BoardId board : silentSet)
        if (!silent_.count(board)) changed_.push_back(board);
    for (const discovery::BoardId board : silent_)
        if (!silentSet.count(board)) changed_.push_back(board);
    const bool rowsChanged = !changed_.empty();
    ShowChangedRows();
    if (rowsChanged) ShowStatus();
    SendNotices();
    if (chosenBoard_) ShowChosen();
    if (rememberBoards_ && silence.now >= nextSave_) {
        nextSave_ = silence.now + kSaveEvery;
        known_.Save();
    }
    ScheduleTick();
}

void MainPresenter::ShowStatus() {
    if (!view_) return;
    // Counted as the list changes, never by a walk over every board: the status line is
    // redrawn at every turn of a flood.
    const int shown = boards_.Count() - static_cast<int>(hidden_.size());
    const int conflicts = boards_.ConflictCount() + boards_.SharedMacCount() + boards_.SharedNameCount();
    const BoardCount count{boards_.Count(), shown, !filter_.IsEmpty(), conflicts,
                           static_cast<int>(quiet_.size()), static_cast<int>(remembered_.size())};
    BrokerCount broker;
    if (remote_) broker = {remote_->Status(), static_cast<int>(siteBoards_.size())};
    std::string text = DiscoveryStatusText(listener_.Status(), count, boards_.IsFull(), broker);
    // A broken own action never stops the start: the status line says where to mend it.
    if (const std::string note = ownActions_.ProblemNote(); !note.empty()) text += "; " + note;
    if (notify_ && noNotificationService_) text += "; no desktop notification service";
    view_->ShowStatus(text);
}

void MainPresenter::ShowChosen() {
    if (!chosenBoard_) return;
    const discovery::ListedBoard* listed = boards_.FindListed(*chosenBoard_);
    if (!listed) return;
    const Moment now = Now();
    view_->ShowDetails(DetailsOf(boards_, *chosenBoard_, now, LocalSite()));
    // Its "last heard" counts on; a remembered board's says when, which stays.
    if (!listed->remembered) TickBy(AgoTextChangesAt(listed->lastHeard, now.silence.now));
}

void MainPresenter::OfferActionsFor(const discovery::DeviceRecord* board) {
    offered_ = board ? ActionsOffered(*board) : OfferedActions{};
    offered_.own = board ? ownActions_.OfferedFor(*board)
                         : std::vector<bool>(ownActions_.Labels().size(), false);
    offered_.forget = board != nullptr;
    view_->OfferActions(offered_);
}

void MainPresenter::BoardChosen(discovery::BoardId board) {
    const Handling handling(*this);
    const discovery::DeviceRecord* record = boards_.Find(board);
    if (!record) return;
    chosenBoard_ = board;
    chosen_ = *record;
    ShowChosen();
    ShowBoardNotify();
    // A board without an address leaves the actions as they were.
    if (record->ipAddress == 0) return;
    OfferActionsFor(record);
}

void MainPresenter::NothingChosen() {
    const Handling handling(*this);
    ForgetChoice();
}

void MainPresenter::ForgetChoice() {
    chosenBoard_.reset();
    chosen_.reset();
    view_->ShowDetails({});
    OfferActionsFor(nullptr);
    ShowBoardNotify();
}

// The board's first action, as a click on its button: SSH for an ARM64 board, else Telnet.
void MainPresenter::BoardActivated() {
    if (!chosen_) return;
    const auto& actions = BuiltInActions();
    const auto first = std::find_if(actions.begin(), actions.end(),
                                    [this](const BuiltInAction& action) { return offered_.Has(action.action); });
    if (first != actions.end()) ActionAsked(first->action);
}

void MainPresenter::ActionAsked(Action action) {
    const Handling handling(*this);
    if (!chosen_ || !offered_.Has(action)) return;
    // A copy: a nested loop of the action may see the board cleared or another chosen.
    const discovery::DeviceRecord board = *chosen_;
    RunAction(action, board);
}

void MainPresenter::UserActionAsked(std::size_t index) {
    const Handling handling(*this);
    if (!chosen_ || !offered_.HasOwn(index)) return;
    const discovery::DeviceRecord board = *chosen_;
    ShowOutcome(*view_, ownActions_.Run(index, board));
}

void MainPresenter::RunAction(Action action, const discovery::DeviceRecord& board) {
    ShowOutcome(*view_, StartAction(action, board));
}

sessions::Outcome MainPresenter::StartAction(Action action, const discovery::DeviceRecord& board) {
    const BuiltInAction& builtIn = BuiltInActionOf(action);
    if (!builtIn.logsIn) return builtIn.start(sessions_, board, {});
    const std::optional<std::string> login = LoginFor(board);
    if (!login) return {};
    return builtIn.start(sessions_, board, *login);
}

std::optional<std::string> MainPresenter::LoginFor(const discovery::DeviceRecord& board) {
    const std::string login = known_.NotesOf(board).login;
    if (const std::string refusal = LoginRefusal(login); !refusal.empty()) {
        view_->ShowMessage("The board's login \"" + discovery::VisibleText(login) + "\" is refused: " + refusal +
                               " Change it with Edit notes in the board menu.",
                           MessageKind::Warning);
        return std::nullopt;
    }
    return ClientLogin(login);
}

void MainPresenter::ClearAsked() {
    const Handling handling(*this);
    boards_.ClearDevices();
    view_->ClearBoards();
    changed_.clear();
    silent_.clear();
    hidden_.clear();
    quiet_.clear();
    remembered_.clear();
    conflicted_.clear();
    siteBoards_.clear();
    liveRemote_.clear();
    ForgetChoice();
    ShowStatus();
}

bool MainPresenter::CopyMenuAsked() {
    // With no board chosen there is nothing to copy.
    return chosen_.has_value();
}

void MainPresenter::CopyAsked(CopyItem item) {
    const Handling handling(*this);
    if (!chosen_) return;
    switch (item) {
    case CopyItem::Address:
        view_->CopyToClipboard(discovery::FormatDottedAddress(chosen_->ipAddress));
        break;
    case CopyItem::Mac: view_->CopyToClipboard(discovery::FormatMacText(*chosen_)); break;
    case CopyItem::HostName:
        view_->CopyToClipboard(discovery::VisibleText(FieldText(chosen_->ident)));
        break;
    case CopyItem::Command: {
        // The name the SSH action would use now; reading it may store the default, as there,
        // and show the store's message, in whose loop the board may be cleared.
        sessions::Outcome read;
        const std::string user = IsArm64Device(*chosen_)
                                     ? sessions::LoginOrTargetUser(ClientLogin(known_.NotesOf(*chosen_).login), read)
                                     : std::string();
        ShowOutcome(*view_, read);
        if (chosen_) view_->CopyToClipboard(ConnectCommand(*chosen_, user));
        break;
    }
    }
}

void MainPresenter::FilterChanged(const std::string& text) {
    const Handling handling(*this);
    if (text == filterText_) return;
    filterText_ = text;
    filter_ = discovery::BoardFilter(text, discovery::Utf8FromLocal8Bit(text));
    const Silence silence = Now().silence;
    std::vector<discovery::BoardId> shown;
    hidden_.clear();
    for (const discovery::BoardId board : boards_.Boards()) {
        const discovery::ListedBoard* listed = boards_.FindListed(board);
        if (listed && PassesFilter(boards_, board, silence, filter_, known_.NotesOf(listed->record)))
            shown.push_back(board);
        else
            hidden_.insert(board);
    }
    std::sort(shown.begin(), shown.end());
    view_->FilterBoards(shown);
    ShowStatus();
}

void MainPresenter::RemoveRows(const std::vector<discovery::BoardId>& boards) {
    for (const discovery::BoardId board : boards) {
        const discovery::ListedBoard* listed = boards_.FindListed(board);
        if (!listed) continue;
        // Its twins and namesakes no longer share their MAC or host name with it.
        MarkChanged(board);
        if (liveRemote_.erase(board) != 0 && --siteBoards_[listed->site] == 0) siteBoards_.erase(listed->site);
        boards_.Remove(board);
        std::erase(changed_, board);
        silent_.erase(board);
        hidden_.erase(board);
        quiet_.erase(board);
        remembered_.erase(board);
        conflicted_.erase(board);
    }
    view_->RemoveBoards(boards);
    if (chosenBoard_ && std::find(boards.begin(), boards.end(), *chosenBoard_) != boards.end())
        ForgetChoice();
    ShowChangedRows();
    ShowStatus();
}

void MainPresenter::RemoveSilentAsked() {
    const Handling handling(*this);
    const Silence silence = Now().silence;
    // Only a board heard in this run can have gone silent; one remembered and not heard yet
    // may still announce, and is not named.
    std::vector<discovery::BoardId> named;
    std::size_t waited = 0;
    for (const discovery::BoardId board : boards_.Silent(silence.now, silence.threshold)) {
        if (boards_.FindListed(board)->remembered)
            ++waited;
        else
            named.push_back(board);
    }
    if (named.empty()) {
        std::string notice = "No board is silent.";
        if (waited != 0) notice.append(" ").append(RememberedNotHeardText(waited)).append(" Forget board removes one.");
        view_->ShowMessage(notice, MessageKind::Notice);
        return;
    }
    std::string question = named.size() == 1 ? "Remove the silent board from the list?"
                                             : "Remove the " + std::to_string(named.size()) +
                                                   " silent boards from the list?";
    if (waited != 0) question.append(" ").append(RememberedNotHeardText(waited)).append(" They stay.");
    if (view_->AskYesNo(question) != Answer::Yes) return;
    // Exactly the boards named: one heard again while the question was open stays, and one
    // gone silent meanwhile was not asked about.
    const Silence after = Now().silence;
    std::erase_if(named, [&](discovery::BoardId board) { return !boards_.IsSilent(board, after.now, after.threshold); });
    ForgetKnown(named);
    RemoveRows(named);
}

void MainPresenter::ForgetKnown(const std::vector<discovery::BoardId>& boards) {
    for (const discovery::BoardId board : boards) {
        const discovery::ListedBoard* listed = boards_.FindListed(board);
        // A remote board is not remembered: the known board at its address may be another.
        if (listed && !IsRemote(listed)) known_.Forget(listed->record.ipAddress);
    }
    if (rememberBoards_) known_.Save();
}

void MainPresenter::ForgetAsked() {
    const Handling handling(*this);
    if (!chosenBoard_) return;
    if (!boards_.FindListed(*chosenBoard_)) return;
    ForgetKnown({*chosenBoard_});
    RemoveRows({*chosenBoard_});
}

void MainPresenter::NotesAsked() {
    const Handling handling(*this);
    if (!chosen_ || !notesView_) return;
    // A copy: the dialog's loop may see the board cleared or another chosen.
    const discovery::DeviceRecord board = *chosen_;
    const std::optional<discovery::BoardId> id = chosenBoard_;
    if (discovery::NotesKey(board).empty()) {
        view_->ShowMessage("This board announces no MAC address, so no notes can be kept for it.",
                           MessageKind::Notice);
        return;
    }
    const BoardNotesEdit edit{discovery::VisibleText(FieldText(board.ident)) + " (" +
                                  discovery::FormatMacText(board) + ")",
                              known_.NotesOf(board),
                              rememberBoards_ ? "Kept with the remembered boards."
                                              : "Kept for this run only: Remember boards keeps them."};
    const std::optional<discovery::BoardNotes> edited = BoardNotesPresenter(*notesView_).Run(edit);
    if (!edited) return;
    known_.SetNotes(board, *edited);
    if (rememberBoards_) known_.Save();
    // Every row of this MAC shows them: the board's and its twins'.
    if (id && boards_.FindListed(*id)) MarkChanged(*id);
    ShowChangedRows();
    ShowStatus();
}

void MainPresenter::SaveListAsked() {
    const Handling handling(*this);
    const std::optional<ExportChoice> choice = view_->AskExportFile();
    if (!choice) return;
    std::vector<discovery::ExportedBoard> exported;
    const Silence silence = Now().silence;
    for (const discovery::BoardId board : boards_.Boards()) {
        const discovery::ListedBoard* listed = boards_.FindListed(board);
        if (!listed) continue;
        discovery::BoardNotes notes = known_.NotesOf(listed->record);
        if (PassesFilter(boards_, board, silence, filter_, notes))
            exported.push_back(
                {&listed->record, {listed->firstHeard, listed->lastHeard}, listed->site, std::move(notes)});
    }
    // In address order: the view's order is the view's.
    std::sort(exported.begin(), exported.end(), [](const auto& a, const auto& b) {
        return a.record->ipAddress < b.record->ipAddress;
    });
    const std::string text = choice->format == ExportFormat::Csv ? discovery::BoardsCsv(exported)
                                                                 : discovery::BoardsJson(exported);
    if (const platform::Status saved = platform::ReplaceFileAt(choice->path, text); !saved)
        view_->ShowMessage("The list could not be saved to " + choice->path + ": " +
                               platform::errors::Describe(saved.error()),
                           MessageKind::Warning);
}

void MainPresenter::EditUserActionsAsked() {
    const Handling handling(*this);
    sessions::Outcome edited;
    const bool changed = ownActions_.Edit(userActionsView_, edited);
    ShowOutcome(*view_, edited);
    if (!changed) return;
    view_->ShowUserActions(ownActions_.Labels());
    OfferActionsFor(chosen_ ? &*chosen_ : nullptr);
    ShowOwnActionProblems();
}

void MainPresenter::ShowOwnActionProblems() {
    // Told at once after the edit that made them; the status line keeps the note.
    if (!ownActions_.Problems().empty()) view_->ShowMessage(ownActions_.Problems(), MessageKind::Warning);
    ShowStatus();
}

void MainPresenter::RememberBoardsChanged(bool remember) {
    const Handling handling(*this);
    if (remember == rememberBoards_) return;
    rememberBoards_ = remember;
    ShowOutcome(*view_, WriteRememberBoards(remember));
    view_->ShowRememberBoards(remember);
    if (!remember) return;
    // The boards remembered before come back greyed; those heard now are remembered from now.
    sessions::Outcome loaded;
    for (const discovery::BoardId board : known_.Load(boards_, loaded)) BoardListed(board);
    ShowOutcome(*view_, loaded);
    for (const discovery::BoardId board : boards_.Boards()) {
        changed_.push_back(board);  // the file's notes may be its
        if (const discovery::ListedBoard* listed = boards_.FindListed(board); listed && !IsRemote(listed))
            known_.Heard(*listed);
    }
    known_.Save();
    nextSave_ = clock_() + kSaveEvery;
    TickBy(nextSave_);
    ShowChangedRows();
    ShowStatus();
}

void MainPresenter::NotifyChanged(bool notify) {
    const Handling handling(*this);
    if (notify == notify_) return;
    notify_ = notify;
    // What was gathered before is not told later.
    notices_.Clear();
    noNotificationService_ = false;
    ShowOutcome(*view_, WriteNotify(notify));
    view_->ShowNotify(notify);
    ShowStatus();
}

// Kept by the board's MAC, so that it holds across a new address or name; a board without
// one cannot be chosen.
void MainPresenter::BoardNotifyChanged(bool notify) {
    const Handling handling(*this);
    if (!chosen_ || !discovery::HasMac(*chosen_)) return;
    const std::string mac = discovery::FormatMacText(*chosen_);
    if (notify == (notifyBoards_.count(mac) != 0)) return;
    if (notify)
        notifyBoards_.insert(mac);
    else
        notifyBoards_.erase(mac);
    ShowOutcome(*view_, WriteNotifyBoards(notifyBoards_));
    ShowBoardNotify();
}

void MainPresenter::ShowBoardNotify() {
    if (!chosen_ || !discovery::HasMac(*chosen_))
        view_->ShowBoardNotify(std::nullopt);
    else
        view_->ShowBoardNotify(notifyBoards_.count(discovery::FormatMacText(*chosen_)) != 0);
}

void MainPresenter::UserNameAsked() {
    const Handling handling(*this);
    UserNamePresenter(userNameView_, *view_).Run();
}

void MainPresenter::VersionAsked() {
    const Handling handling(*this);
    view_->ShowMessage(title_, MessageKind::Notice);
}

void MainPresenter::ExitAsked() {
    if (view_ && !cleanUpsPending_) {
        // A store that fails the one fails the other: told once.
        sessions::Outcome stored = WriteWindowSize(view_->Size());
        if (stored.Quiet()) stored = WriteListColumns(view_->Columns());
        ShowOutcome(*view_, stored);
    }
    platform::EndEverythingOpen();
    if (view_) view_->Close();
    ticking_ = false;
    nextTick_.reset();
    tick_.Stop();
    cleanUpsPending_ = true;
    RunCleanUpsOnceUnwound();
}

void MainPresenter::RunCleanUpsOnceUnwound() {
    if (!cleanUpsPending_ || handlersRunning_ > 0) return;
    cleanUpsPending_ = false;
    if (rememberBoards_) known_.Save();
    sessions_.CleanUp([this](const sessions::Outcome& outcome) { Tell(outcome); });
}

}  // namespace ui
