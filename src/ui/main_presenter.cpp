#include "ui/main_presenter.h"

#include "discovery/announcement.h"
#include "discovery/visible_text.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "sessions/console_sessions.h"
#include "sessions/target_user.h"
#include "ui/connect_command.h"
#include "ui/offered_actions.h"
#include "ui/discovery_status_text.h"
#include "ui/record_text.h"
#include "ui/user_name_presenter.h"

namespace ui {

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

MainPresenter::MainPresenter(discovery::DeviceList& boards, discovery::Listener& listener,
                             sessions::Sessions& sessions, UserNameView& userNameView,
                             const std::string& version)
    : boards_(boards), listener_(listener), sessions_(sessions), userNameView_(userNameView),
      title_("Tarnlight " + version) {}

MainPresenter::~MainPresenter() {
    // No board or status may reach a view that is gone.
    listener_.SetBoardListedCallback(nullptr);
    listener_.SetStatusCallback(nullptr);
}

void MainPresenter::Attach(MainView& view) {
    view_ = &view;
    view_->SetTitle(title_);
    // No action is offered before a board is chosen.
    view_->OfferActions(offered_);
    listener_.SetBoardListedCallback(
        [this](discovery::BoardId board, const discovery::DeviceRecord& record) {
            ShowBoard(board, record);
        });
    listener_.SetStatusCallback([this] { ShowStatus(); });
    listener_.Create();  // a failure shows in the status line; a held port is tried again
}

void MainPresenter::ShowBoard(discovery::BoardId board, const discovery::DeviceRecord& record) {
    // Shown with its hidden characters made visible; the record keeps what the board sent.
    BoardRow row;
    row.board = board;
    row.hostName = discovery::VisibleText(FieldText(record.ident));
    view_->ShowBoards({row});
}

void MainPresenter::ShowStatus() {
    view_->ShowStatus(DiscoveryStatusText(listener_.Status(), boards_.Count(), boards_.IsFull()));
}

void MainPresenter::BoardChosen(discovery::BoardId board) {
    const Handling handling(*this);
    const discovery::DeviceRecord* record = boards_.Find(board);
    if (!record) return;
    chosen_ = *record;
    // Announced texts with their hidden characters made visible, as the list shows the ident.
    view_->ShowDetails({record->ipAddress, discovery::FormatMacText(*record),
                        discovery::VisibleText(FieldText(record->ident)),
                        discovery::VisibleText(FieldText(record->deviceInfo)),
                        discovery::VisibleText(FieldText(record->deviceName)), {}, {}});
    // A board without an address leaves the actions as they were.
    if (record->ipAddress == 0) return;
    offered_ = ActionsOffered(*record);
    view_->OfferActions(offered_);
}

// The board's first action, as a click on its button: SSH for an ARM64 board, else Telnet.
void MainPresenter::BoardActivated() {
    if (!chosen_) return;
    ActionAsked(IsArm64Device(*chosen_) ? Action::Ssh : Action::Telnet);
}

void MainPresenter::ActionAsked(Action action) {
    const Handling handling(*this);
    if (!chosen_ || !offered_.Has(action)) return;
    // A copy: a nested loop of the action may see the board cleared or another chosen.
    const discovery::DeviceRecord board = *chosen_;
    RunAction(action, board);
}

void MainPresenter::RunAction(Action action, const discovery::DeviceRecord& board) {
    switch (action) {
    case Action::Telnet: sessions::RunTelnetAction(board.ipAddress); break;
    case Action::Ftp: sessions::RunFtpAction(board.ipAddress); break;
    case Action::Sftp: sessions::RunSftpAction(board.ipAddress); break;
    case Action::Ssh: sessions::RunSshAction(board.ipAddress); break;
    case Action::RemoteDesk: sessions_.remoteDesktop.Run(board); break;
    case Action::Smb: sessions_.smb.Run(board); break;
    }
}

void MainPresenter::ClearAsked() {
    const Handling handling(*this);
    boards_.ClearDevices();
    view_->ClearBoards();
    chosen_.reset();
    view_->ShowDetails({});
    offered_ = {};
    view_->OfferActions(offered_);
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
        platform::CopyTextToClipboard(discovery::FormatDottedAddress(chosen_->ipAddress));
        break;
    case CopyItem::Mac: platform::CopyTextToClipboard(discovery::FormatMacText(*chosen_)); break;
    case CopyItem::HostName:
        platform::CopyTextToClipboard(discovery::VisibleText(FieldText(chosen_->ident)));
        break;
    case CopyItem::Command: {
        // The name the SSH action would use now; reading it may store the default, as there,
        // and show the store's message, in whose loop the board may be cleared.
        const std::string user =
            IsArm64Device(*chosen_) ? sessions::ReadTargetUser() : std::string();
        if (chosen_) platform::CopyTextToClipboard(ConnectCommand(*chosen_, user));
        break;
    }
    }
}

void MainPresenter::UserNameAsked() {
    const Handling handling(*this);
    UserNamePresenter(userNameView_).Run();
}

void MainPresenter::VersionAsked() {
    const Handling handling(*this);
    platform::ShowMessageBox(title_, platform::MessageIcon::None);
}

void MainPresenter::ExitAsked() {
    platform::EndEverythingOpen();
    if (view_) view_->Close();
    cleanUpsPending_ = true;
    RunCleanUpsOnceUnwound();
}

void MainPresenter::RunCleanUpsOnceUnwound() {
    if (!cleanUpsPending_ || handlersRunning_ > 0) return;
    cleanUpsPending_ = false;
    sessions_.CleanUp();
}

}  // namespace ui
