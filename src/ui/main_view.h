#pragma once
// The main window as the presenter sees it, in the program's words: the boards as rows of
// columns, which rows pass the filter, a board's details, the actions offered (the built-in
// ones and the user's own), a status line, messages and Yes/No questions over it, the
// clipboard; and what the user asks for. Each toolkit has one view (plain Qt Widgets on Linux,
// plain Win32 on Windows).
// A view decides nothing but how rows are sorted (by the column the user chose, in the
// user's locale) and how wide the columns are: it draws what it is told and reports what the
// user did.

#include "discovery/board_id.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// The built-in session actions, one button each; what each is and does is in the table of
// built-in actions (built_in_actions.h).
enum class Action { Telnet, Ftp, Smb, Ssh, RemoteDesk, Sftp };
inline constexpr std::size_t kActionCount = 6;

// What the copy menu copies of the chosen board.
enum class CopyItem { Address, Mac, HostName, Command };

struct OfferedActions {
    std::array<bool, kActionCount> builtIn{};  // by Action
    // The user's own actions, in the order ShowUserActions gave them: offered for this board.
    std::vector<bool> own;
    // "Forget board": a board is chosen.
    bool forget = false;

    // These built-in actions, and the own ones and Forget as given.
    static OfferedActions Of(std::initializer_list<Action> actions, std::vector<bool> own = {}, bool forget = false) {
        OfferedActions offered{{}, std::move(own), forget};
        for (const Action action : actions) offered.builtIn[static_cast<std::size_t>(action)] = true;
        return offered;
    }
    bool Has(Action action) const { return builtIn[static_cast<std::size_t>(action)]; }
    bool HasOwn(std::size_t index) const { return index < own.size() && own[index]; }
    friend bool operator==(const OfferedActions&, const OfferedActions&) = default;
};
// The list's columns, in their order on screen. Site is last, so that a view without a
// broker leaves it out and the others keep their places.
enum class BoardColumn { HostName, Address, Mac, Info, Name, LastHeard, State, Notes, Site };
inline constexpr int kBoardColumnCount = 9;

// How the State column sorts: problems first.
enum class StateOrder { Conflict, Silent, Remembered, Usual };

// One board's row: its texts, column by column, and what else the row shows.
struct BoardRow {
    discovery::BoardId board;
    std::string hostName;
    std::string address;
    std::string mac;
    std::string info;
    std::string name;
    std::string lastHeard;  // the clock time of its last announcement; empty: not heard this run
    std::string state;      // silence and conflicts in words; empty when there is nothing to say
    std::string notes;      // the user's note and tags for it (board_notes.h)
    std::string site;       // the site it was heard at; empty without a broker
    // Sort keys of the columns that do not sort as text.
    std::uint32_t addressOrder = 0;   // the address as a number
    std::int64_t lastHeardOrder = 0;  // seconds since 1970; 0: not heard this run
    // Rows of one state sort by host name, then address (CompareEqualStates, board_columns.h).
    StateOrder stateOrder = StateOrder::Usual;
    // Silent, or remembered and not heard this run: drawn greyed, and screen readers hear the
    // state column's words with the row.
    bool greyed = false;
    // Whether the row passes the filter.
    bool shown = true;
    const std::string& Text(BoardColumn column) const {
        switch (column) {
        case BoardColumn::HostName: return hostName;
        case BoardColumn::Address: return address;
        case BoardColumn::Mac: return mac;
        case BoardColumn::Info: return info;
        case BoardColumn::Name: return name;
        case BoardColumn::LastHeard: return lastHeard;
        case BoardColumn::State: return state;
        case BoardColumn::Notes: return notes;
        case BoardColumn::Site: return site;
        }
        return hostName;
    }
    friend bool operator==(const BoardRow&, const BoardRow&) = default;
};

// The details panel. No address: the address field is blank (an address of 0 shows as
// 0.0.0.0, as any other).
struct BoardDetails {
    std::optional<std::uint32_t> address;
    std::string mac;
    std::string hostName;
    std::string info;
    std::string name;
    std::string site;       // a remote board's site; "This network" with a broker; else empty
    std::string lastHeard;  // "12 s ago"; empty when nothing is chosen
    std::string conflict;   // the other board at this address, or this MAC's other addresses
    friend bool operator==(const BoardDetails&, const BoardDetails&) = default;
};

// The list's columns as the user left them.
struct ListColumns {
    std::vector<int> widths;  // in pixels, in BoardColumn's order; empty: each fits its texts
    BoardColumn sortColumn = BoardColumn::HostName;
    bool descending = false;
    friend bool operator==(const ListColumns&, const ListColumns&) = default;
};

enum class ExportFormat { Csv, Json };

struct ExportChoice {
    std::string path;  // as the user chose it, in the program's encoding
    ExportFormat format = ExportFormat::Csv;
};

// How a message shows: a plain notice, or a warning (what failed).
enum class MessageKind { Notice, Warning };

enum class Answer { Yes, No };

// The window's size in pixels, as the user left it.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool maximised = false;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What the user did, reported by the view to the presenter.
class MainViewEvents {
public:
    virtual ~MainViewEvents() = default;
    // The user chose the row of this board, or the filter hid the chosen row and the view
    // chose the first row shown in its place.
    virtual void BoardChosen(discovery::BoardId board) = 0;
    // No row is chosen any more: the filter hid the chosen row and no row is shown.
    virtual void NothingChosen() = 0;
    // A double click on the chosen row.
    virtual void BoardActivated() = 0;
    virtual void ActionAsked(Action action) = 0;
    // One of the user's own actions, by its index in ShowUserActions' list.
    virtual void UserActionAsked(std::size_t index) = 0;
    virtual void ClearAsked() = 0;
    // The copy menu's items, and the Copy key on the list (the address).
    virtual void CopyAsked(CopyItem item) = 0;
    // A context menu asked for on the list or the details panel: true when the board menu is
    // to be shown there; false leaves the control its own menu.
    virtual bool CopyMenuAsked() = 0;
    // The filter field's text changed (each keystroke; Escape in the field empties it).
    virtual void FilterChanged(const std::string& text) = 0;
    virtual void RemoveSilentAsked() = 0;
    virtual void ForgetAsked() = 0;
    // The board menu's "Edit notes" for the chosen board.
    virtual void NotesAsked() = 0;
    virtual void SaveListAsked() = 0;
    virtual void EditUserActionsAsked() = 0;
    virtual void RememberBoardsChanged(bool remember) = 0;
    // Settings' "Notify me": desktop notifications about boards, or none.
    virtual void NotifyChanged(bool notify) = 0;
    // The board menu's "Notify about this board", for the chosen board.
    virtual void BoardNotifyChanged(bool notify) = 0;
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
    // Adds the rows of boards not shown yet and replaces those of boards shown already, each
    // at its place in the current sort order. The chosen row stays chosen, and is never
    // reported as chosen again.
    virtual void ShowBoards(const std::vector<BoardRow>& rows) = 0;
    // Removes the rows of these boards; a chosen row among them leaves nothing chosen.
    virtual void RemoveBoards(const std::vector<discovery::BoardId>& boards) = 0;
    // Removes every row; no row is chosen then.
    virtual void ClearBoards() = 0;
    // Shows exactly the rows of these boards (sorted by handle) and hides every other. The
    // chosen row hidden, the first row shown is chosen and reported (BoardChosen), or with no
    // row shown NothingChosen is.
    virtual void FilterBoards(const std::vector<discovery::BoardId>& shown) = 0;
    virtual void ShowDetails(const BoardDetails& details) = 0;
    virtual void OfferActions(const OfferedActions& actions) = 0;
    // The user's own actions by label, in the action menu and the board menu.
    virtual void ShowUserActions(const std::vector<std::string>& labels) = 0;
    virtual void ShowRememberBoards(bool remember) = 0;
    virtual void ShowNotify(bool notify) = 0;
    // The board menu's "Notify about this board": checked or not; none: greyed (no board is
    // chosen, or it has no MAC to be kept by).
    virtual void ShowBoardNotify(std::optional<bool> notify) = 0;
    // A desktop notification, which the user may not see at once; false when the desktop has
    // no service that shows one. Never blocks, never opens a box.
    virtual bool Notify(const std::string& title, const std::string& body) = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    // The Site column, before Run: shown while a broker is set, left out otherwise.
    virtual void ShowSiteColumn(bool shown) = 0;
    // Asks where to save the list and in which format; nothing when the user cancels.
    virtual std::optional<ExportChoice> AskExportFile() = 0;
    // A message with one OK button, captioned with the program's title and owned by the
    // window; returns once it is dismissed (the program's events go on meanwhile). Once the
    // program is ending it goes to standard error instead.
    virtual void ShowMessage(const std::string& text, MessageKind kind) = 0;
    // A question with the warning icon and the buttons Yes and No, like a message; No is the
    // default and what closing it (or the program's end) answers.
    virtual Answer AskYesNo(const std::string& question) = 0;
    // Replaces the clipboard's text (and the selection a middle click pastes, where there is
    // one) with the text, in the program's encoding.
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual WindowSize Size() const = 0;
    // Sizes the window before Run; a size below the window's smallest is taken as that.
    virtual void RestoreSize(const WindowSize& size) = 0;
    // Widths the user has not set are empty: the view sizes those columns to their texts.
    virtual ListColumns Columns() const = 0;
    // Before Run; widths of another count of columns are ignored, the sort is kept.
    virtual void RestoreColumns(const ListColumns& columns) = 0;
};

}  // namespace ui
