#pragma once
// The main window in plain Qt Widgets: a QMainWindow with the menu bar, the find field, the
// list and the details side by side in a splitter, the action buttons in a row and the status
// bar. It draws what the presenter tells it and reports what the user did, in the program's
// words (ui/main_view.h). While it exists it owns the message boxes. The board menu (copy
// items, the user's own actions, Forget) opens on the list and the details when the presenter
// agrees; a field it declines keeps its own menu. Enter on no push button, Escape and the
// close box mean Exit.

#include "ui/main_view.h"
#include "ui/window_parts.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;

namespace ui::qt {

class AddressField;
class BoardList;
class DetailsPanel;
class FilterField;

class MainWindowQt final : public QMainWindow, public MainView {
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
    void ShowNotify(bool notify) override;
    void ShowBoardNotify(std::optional<bool> notify) override;
    bool Notify(const std::string& title, const std::string& body) override;
    void ShowStatus(const std::string& text) override;
    void ShowSiteColumn(bool shown) override;
    std::optional<ExportChoice> AskExportFile() override;
    // The platform's boxes, which this window owns while it exists (main_window_messages_qt.cpp).
    void ShowMessage(const std::string& text, MessageKind kind) override;
    Answer AskYesNo(const std::string& question) override;
    void CopyToClipboard(const std::string& text) override;
    WindowSize Size() const override;
    void RestoreSize(const WindowSize& size) override;
    ListColumns Columns() const override;
    void RestoreColumns(const ListColumns& columns) override;

    // The widget of the part; null for parts this window does not have.
    QWidget* control(ControlPart part) const;
    BoardList* boardList() const { return list_; }
    AddressField* addressField() const;
    FilterField* filterField() const { return filter_; }
    // The size it opens at when none was kept: every column whole for usual texts, within the
    // screen.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFindRow();
    QWidget* buildActionRow();
    QWidget* buildExitRow();
    void buildMenus();
    void buildTabOrder();
    // Reports to the presenter unless the window is closed: what comes after Close is dropped.
    template <class Report>
    void report(Report&& call);
    QAction* addMenuItem(QMenu* menu, const QString& text, void (MainViewEvents::*asked)());
    void watchForContextMenu(QWidget* control);
    void showBoardMenu(QPoint at);
    void openBoardMenuFromKeyboard();
    void findAsked();
    // The user's own actions as items of the menu, before `before` (null: at the end).
    std::vector<QAction*> addUserActions(QMenu* menu, QAction* before);

    MainViewEvents& events_;
    FilterField* filter_ = nullptr;
    BoardList* list_ = nullptr;
    DetailsPanel* details_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QLabel* status_ = nullptr;
    std::array<QPushButton*, kActionCount> actionButtons_{};  // by Action
    std::array<QAction*, kActionCount> actionItems_{};        // the Actions menu's, by Action
    QPushButton* clear_ = nullptr;
    QPushButton* exit_ = nullptr;
    QAction* remember_ = nullptr;
    QAction* notify_ = nullptr;
    std::optional<bool> boardNotify_;  // the board menu's "Notify about this board"
    QAction* forget_ = nullptr;
    QAction* userActionsPlace_ = nullptr;   // the Actions menu's items go before it
    std::vector<QString> userActions_;
    std::vector<QAction*> userActionItems_;  // the menu bar's
    OfferedActions offered_;
    QPointer<QEventLoop> loop_;
    bool closed_ = false;
};

}  // namespace ui::qt
