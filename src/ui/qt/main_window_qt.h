#pragma once
// The main window in plain Qt Widgets: draws what the presenter tells it and reports what the
// user did, in the program's words (ui/main_view.h). While it exists it owns the message
// boxes. The board menu (copy items, the user's own actions, Forget) opens on the device list
// and the details fields when the presenter agrees; a field it declines keeps its own menu.
// The filter field reports each edit; Escape in it empties it and Enter moves on to the list,
// where elsewhere both mean Exit.

#include "ui/main_view.h"
#include "ui/qt/layout_window_qt.h"

#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QEventLoop;
class QLabel;
class QLineEdit;
class QMenu;

namespace ui::qt {

class AddressField;
class BoardList;

class MainWindowQt final : public LayoutWindow, public MainView {
public:
    explicit MainWindowQt(MainViewEvents& events);
    ~MainWindowQt() override;

    // Runs once: a Close before Run leaves it nothing to show.
    void Run() override;
    void Close() override;
    void SetTitle(const std::string& title) override;
    void ShowBoards(const std::vector<BoardRow>& rows) override;
    void RemoveBoards(const std::vector<discovery::BoardId>& boards) override;
    void ClearBoards() override;
    void FilterBoards(const std::vector<discovery::BoardId>& shown) override;
    void ShowDetails(const BoardDetails& details) override;
    void OfferActions(const OfferedActions& actions) override;
    void ShowUserActions(const std::vector<std::string>& labels) override;
    void ShowRememberBoards(bool remember) override;
    void ShowStatus(const std::string& text) override;
    std::optional<ExportChoice> AskExportFile() override;
    // The platform's boxes, which this window owns while it exists (main_window_messages_qt.cpp).
    void ShowMessage(const std::string& text, MessageKind kind) override;
    Answer AskYesNo(const std::string& question) override;
    void CopyToClipboard(const std::string& text) override;
    WindowSize Size() const override;
    void RestoreSize(const WindowSize& size) override;

    BoardList* boardList() const { return list_; }
    AddressField* addressField() const { return address_; }
    QLineEdit* filterField() const { return filter_; }

protected:
    void enterPressed() override;
    void escapePressed() override;
    void closeAsked() override;
    void menuChosen(MenuCommand command) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    // Reports to the presenter unless the window is closed: what comes after Close is dropped.
    template <class Report>
    void report(Report&& call);
    void watchForContextMenu(QWidget* control);
    void showBoardMenu(QPoint at);
    // The user's own actions as items of the menu, before `before` (null: at the end).
    std::vector<QAction*> addUserActions(QMenu* menu, QAction* before);
    bool filterHasFocus() const;

    MainViewEvents& events_;
    BoardList* list_ = nullptr;
    AddressField* address_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<QString> userActions_;
    OfferedActions offered_;
    std::vector<QAction*> userActionItems_;  // the menu bar's
    QPointer<QEventLoop> loop_;
    bool closed_ = false;
};

}  // namespace ui::qt
