#pragma once
// The main window as the presenter sees it, in the program's words: boards to list, a board's
// details, the actions offered, a status line; and what the user asks for. Each toolkit has
// one view (plain Qt Widgets on Linux, plain Win32 on Windows) built from main_window_layout.h.
// A view decides nothing: it draws what it is told and reports what the user did.

#include "discovery/board_id.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ui {

// The session actions, one button each.
enum class Action { Telnet, Ftp, Smb, Ssh, RemoteDesk, Sftp };

// What the copy menu copies of the chosen board.
enum class CopyItem { Address, Mac, HostName, Command };

struct OfferedActions {
    bool telnet = false;
    bool ftp = false;
    bool smb = false;
    bool ssh = false;
    bool remoteDesk = false;
    bool sftp = false;
    bool Has(Action action) const {
        switch (action) {
        case Action::Telnet: return telnet;
        case Action::Ftp: return ftp;
        case Action::Smb: return smb;
        case Action::Ssh: return ssh;
        case Action::RemoteDesk: return remoteDesk;
        case Action::Sftp: return sftp;
        }
        return false;
    }
    friend bool operator==(const OfferedActions&, const OfferedActions&) = default;
};

// The details panel. No address: the address field is blank (an address of 0 shows as
// 0.0.0.0, as any other).
struct BoardDetails {
    std::optional<std::uint32_t> address;
    std::string mac;
    std::string hostName;
    std::string info;
    std::string name;
    friend bool operator==(const BoardDetails&, const BoardDetails&) = default;
};

// What the user did, reported by the view to the presenter.
class MainViewEvents {
public:
    virtual ~MainViewEvents() = default;
    // The user chose the row of this board.
    virtual void BoardChosen(discovery::BoardId board) = 0;
    // A double click on the chosen row.
    virtual void BoardActivated() = 0;
    virtual void ActionAsked(Action action) = 0;
    virtual void ClearAsked() = 0;
    // The copy menu's items, and the Copy key on the list (the address).
    virtual void CopyAsked(CopyItem item) = 0;
    // A context menu asked for on the list or the details panel: true when the copy menu is to
    // be shown there; false leaves the control its own menu.
    virtual bool CopyMenuAsked() = 0;
    virtual void UserNameAsked() = 0;
    virtual void VersionAsked() = 0;
    // Exit, Escape, the close box or a request from the system to end.
    virtual void ExitAsked() = 0;
};

class MainView {
public:
    virtual ~MainView() = default;
    // Shows the window, then returns once Close has been called and the window's loop has
    // ended; the user's doings reach the events meanwhile.
    virtual void Run() = 0;
    // Hides the window at once; Run returns once every handler running has returned.
    virtual void Close() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Adds a row for the board, shown as text, at its place in the list: by the user's locale,
    // letter case not significant, equal texts in the order they came. The chosen row stays.
    virtual void AddBoard(discovery::BoardId board, const std::string& text) = 0;
    // Removes every row; no row is chosen then.
    virtual void ClearBoards() = 0;
    virtual void ShowDetails(const BoardDetails& details) = 0;
    virtual void OfferActions(const OfferedActions& actions) = 0;
    virtual void ShowStatus(const std::string& text) = 0;
};

}  // namespace ui
