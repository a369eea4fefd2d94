#pragma once
// The main window's behaviour, without a toolkit: which board is chosen and what its details
// say, which actions it is offered, the status line, the copy menu, the session actions and
// the exit routine. It talks to its view in the program's words (main_view.h) and to the
// device list, the listener and the sessions, which the application owns. It does not
// receive datagrams or start programs itself.

#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "sessions/sessions.h"
#include "ui/main_view.h"
#include "ui/user_name_view.h"

#include <optional>
#include <string>

namespace ui {

class MainPresenter final : public MainViewEvents {
public:
    // Everything given must outlive the presenter; the title is "Tarnlight <version>".
    MainPresenter(discovery::DeviceList& boards, discovery::Listener& listener,
                  sessions::Sessions& sessions, UserNameView& userNameView,
                  const std::string& version);
    ~MainPresenter() override;

    // Shows the empty window's state on the view and starts discovery, whose boards reach the
    // view from then on.
    void Attach(MainView& view);

    void BoardChosen(discovery::BoardId board) override;
    void BoardActivated() override;
    void ActionAsked(Action action) override;
    void ClearAsked() override;
    void CopyAsked(CopyItem item) override;
    bool CopyMenuAsked() override;
    void NothingChosen() override {}
    void UserActionAsked(std::size_t) override {}
    void FilterChanged(const std::string&) override {}
    void RemoveSilentAsked() override {}
    void ForgetAsked() override {}
    void SaveListAsked() override {}
    void EditUserActionsAsked() override {}
    void RememberBoardsChanged(bool) override {}
    void UserNameAsked() override;
    void VersionAsked() override;
    // The window, and whatever is open over it, goes first; the clean-ups follow once every
    // handler that was running has returned, so that nothing an abandoned action still does
    // (a login it records) comes after them.
    void ExitAsked() override;

private:
    class Handling;

    void ShowStatus();
    void ShowBoard(discovery::BoardId board, const discovery::DeviceRecord& record);
    void RunAction(Action action, const discovery::DeviceRecord& board);
    void RunCleanUpsOnceUnwound();

    discovery::DeviceList& boards_;
    discovery::Listener& listener_;
    sessions::Sessions& sessions_;
    UserNameView& userNameView_;
    std::string title_;
    MainView* view_ = nullptr;
    // A copy: the board's record as it was chosen, whatever happens to the list meanwhile.
    std::optional<discovery::DeviceRecord> chosen_;
    OfferedActions offered_;
    // Handlers on the stack: an exit asked from a nested loop (a message box, a dialog, a
    // waited start) waits for them to return before it cleans up.
    int handlersRunning_ = 0;
    bool cleanUpsPending_ = false;
};

}  // namespace ui
