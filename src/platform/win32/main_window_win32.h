#pragma once
// The main window in plain Win32: a modeless window of the dialog manager built from
// ui::MainWindowLayout(), with the layout's menu bar and copy menu, run by a message loop of
// its own. It draws what the presenter tells it and reports the user's doings to the events;
// it decides nothing. It owns the program's message boxes while it shows.

#include "ui/main_view.h"
#include "ui/window_layout.h"

#include <windows.h>

namespace platform::win32 {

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
    void AddBoard(discovery::BoardId board, const std::string& text);
    void ShowBoards(const std::vector<ui::BoardRow>& rows) override;
    void RemoveBoards(const std::vector<discovery::BoardId>& boards) override;
    void ClearBoards() override;
    void FilterBoards(const std::vector<discovery::BoardId>& shown) override;
    void ShowDetails(const ui::BoardDetails& details) override;
    void OfferActions(const ui::OfferedActions& actions) override;
    void ShowUserActions(const std::vector<std::string>& labels) override;
    void ShowRememberBoards(bool remember) override;
    void ShowStatus(const std::string& text) override;
    std::optional<ui::ExportChoice> AskExportFile() override;
    ui::WindowSize Size() const override;
    void RestoreSize(const ui::WindowSize& size) override;

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK DetailProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self);
    void OnInitDialog();
    void OnCommand(int id, WORD code);
    void OnMenuCommand(ui::MenuCommand command);
    void OnChoice();
    // True when the copy menu was shown, at the point on the screen (-1, -1: from the keyboard).
    bool OfferCopyMenu(HWND control, LPARAM at);
    HWND Control(ui::ControlPart part) const;
    int InsertionPoint(const std::wstring& text) const;

    ui::MainViewEvents& events_;
    HWND window_ = nullptr;
    HMENU copyMenu_ = nullptr;
    // Closed: hidden, and the user's doings no longer reach the events.
    bool closed_ = false;
    bool ran_ = false;
};

}  // namespace platform::win32
