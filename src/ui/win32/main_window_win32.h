#pragma once
// The main window in plain Win32: a modeless, resizable window of the dialog manager built
// from ui::MainWindowLayout(), with the layout's menu bar and board menu, run by a message loop
// of its own. It draws what the presenter tells it and reports the user's doings to the
// events; it decides nothing but the order of the list. It owns the program's message boxes
// while it shows.

#include "ui/win32/board_list_win32.h"
#include "ui/main_view.h"
#include "ui/win32/window_layout_win32.h"

#include <windows.h>

#include <string>
#include <vector>

namespace ui::win32 {

class MainWindow final : public ui::MainView {
public:
    // Builds the window, hidden; the events must outlive it.
    explicit MainWindow(ui::MainViewEvents& events);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Once: a window closed before it ran never shows.
    void Run() override;
    void Close() override;
    void SetTitle(const std::string& title) override;
    void ShowBoards(const std::vector<ui::BoardRow>& rows) override;
    void RemoveBoards(const std::vector<discovery::BoardId>& boards) override;
    void ClearBoards() override;
    void FilterBoards(const std::vector<discovery::BoardId>& shown) override;
    void ShowDetails(const ui::BoardDetails& details) override;
    void OfferActions(const ui::OfferedActions& actions) override;
    void ShowUserActions(const std::vector<std::string>& labels) override;
    void ShowRememberBoards(bool remember) override;
    void ShowNotify(bool notify) override;
    void ShowBoardNotify(std::optional<bool> notify) override;
    bool Notify(const std::string& title, const std::string& body) override;
    void ShowStatus(const std::string& text) override;
    void ShowSiteColumn(bool shown) override;
    std::optional<ui::ExportChoice> AskExportFile() override;
    // The platform's boxes, owned by this window while it shows (main_window_messages_win32.cpp).
    void ShowMessage(const std::string& text, ui::MessageKind kind) override;
    ui::Answer AskYesNo(const std::string& question) override;
    void CopyToClipboard(const std::string& text) override;
    ui::WindowSize Size() const override;
    void RestoreSize(const ui::WindowSize& size) override;
    ui::ListColumns Columns() const override;
    void RestoreColumns(const ui::ListColumns& columns) override;

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK DetailProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self);
    void OnInitDialog();
    void OnCommand(int id, WORD code);
    void OnMenuCommand(ui::MenuCommand command);
    // A list view's notice; what the window procedure gives back for it.
    LRESULT OnListNotice(NMHDR& notice);
    void ReportChoice(BoardList::ChoiceChange change);
    void FollowEdges();
    // Refills the menus' items from the layout, the user's actions and what is offered.
    void FillMenus();
    void FillMenu(HMENU menu, const ui::MenuLayout& layout) const;
    // True when the board menu was shown, at the point on the screen (-1, -1: from the keyboard).
    bool OfferBoardMenu(HWND control, LPARAM at);
    HWND Control(ui::ControlPart part) const;

    ui::MainViewEvents& events_;
    HWND window_ = nullptr;
    HMENU boardMenu_ = nullptr;
    std::vector<HMENU> menuBarPopups_;  // in the layout's order
    HACCEL accelerators_ = nullptr;
    BoardList list_;
    // The controls in the layout's order, and their places at the layout's size, in pixels.
    std::vector<HWND> controls_;
    std::vector<RECT> layoutPlaces_;
    SIZE layoutClient_{};
    SIZE smallest_{};  // the whole window at the layout's size
    bool maximised_ = false;
    std::vector<std::string> userActions_;
    ui::OfferedActions offered_;
    bool rememberBoards_ = false;
    bool notify_ = false;
    std::optional<bool> boardNotify_;
    // Closed: hidden, and the user's doings no longer reach the events.
    bool closed_ = false;
    bool ran_ = false;
};

}  // namespace ui::win32
