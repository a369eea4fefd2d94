/*
 * Builds the main window and stands between its widgets and the MainViewEvents it was given. User
 * acts go out through report, which drops them once Close has set closed_; the Show, Offer and
 * Restore methods come the other way and change widgets or remembered state. The board menu is
 * built afresh at each opening, so offered_, userActions_ and boardNotify_ keep what it will need.
 * Run shows the window and spins its own event loop until Close ends it.
 */
#include "ui/qt/main_window_qt.h"

#include "platform/notifications.h"
#include "platform/open_loop.h"
#include "platform/qt/box_owner_qt.h"
#include "ui/app_icon.h"
#include "ui/built_in_actions.h"
#include "ui/qt/address_field_qt.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/details_panel_qt.h"
#include "ui/qt/export_file_dialog_qt.h"
#include "ui/qt/filter_field_qt.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>

#include <algorithm>

namespace ui::qt {

namespace {

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text); }

// The copy items of the board menu.
constexpr struct {
    CopyItem item;
    const char* text;
} kCopyItems[] = {
    {CopyItem::Address, "Copy &IP address"},
    {CopyItem::Mac, "Copy &MAC address"},
    {CopyItem::HostName, "Copy &host name"},
    {CopyItem::Command, "Copy comm&and"},
};

const QString kNoUserActions = QStringLiteral("(none)");

QIcon AppIcon() {
    // One QIcon holds every size; the window system picks the big or small one from it.
    QIcon icon;
    // Entries without an XPM picture are skipped.
    for (const IconImage& image : AppIconGroup().images)
        if (image.xpm) icon.addPixmap(QPixmap(image.xpm));
    return icon;
}

QPushButton* Button(const char* text, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    // Enter presses the focused button; with no button focused it goes on to the window.
    button->setAutoDefault(true);
    return button;
}

}  // namespace

MainWindowQt::MainWindowQt(MainViewEvents& events) : events_(events) {
    setWindowTitle(QStringLiteral("Tarnlight"));
    setWindowIcon(AppIcon());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildFindRow());

    auto* devices = new QGroupBox(QStringLiteral("Available Devices"), central);
    list_ = new BoardList(devices);
    list_->setAccessibleName(devices->title());
    (new QVBoxLayout(devices))->addWidget(list_);
    details_ = new DetailsPanel(central);
    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->addWidget(devices);
    splitter_->addWidget(details_);
    // Extra width goes to the list, while the details keep theirs until the user drags the handle.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_, 1);
    layout->addWidget(buildActionRow());
    layout->addWidget(buildExitRow());
    setCentralWidget(central);

    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(status_, 1);

    // The rows above must exist by now, because the tab order links their buttons. The menus in
    // turn must precede ShowUserActions and OfferActions, which use userActionsPlace_, forget_ and
    // actionItems_.
    buildMenus();
    buildTabOrder();
    watchForContextMenu(list_);
    watchForContextMenu(details_->addressField());
    for (const auto& [part, value] : details_->values()) watchForContextMenu(value);

    // With no labels this puts the disabled "(none)" item in the Actions menu, so the user's
    // section is not blank before the first real list arrives.
    ShowUserActions({});
    OfferActions({});  // nothing is offered before a board is chosen
    resize(sizeHint());
    platform::qt::SetBoxOwner(this);
}

MainWindowQt::~MainWindowQt() {
    // Clears the owner only while it is still this window, so an owner set since then is kept.
    if (platform::qt::BoxOwner() == this) platform::qt::SetBoxOwner(nullptr);
}

QWidget* MainWindowQt::buildFindRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Fi&nd:"), row);
    filter_ = new FilterField(row);
    filter_->setAccessibleName(QStringLiteral("Find"));
    label->setBuddy(filter_);
    layout->addWidget(label);
    layout->addWidget(filter_, 1);
    // textChanged also fires for changes made in code, so Escape's clear() in FilterField reports
    // an empty filter just as deleting the text by hand does.
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        report([&] { events_.FilterChanged(text.toLocal8Bit().toStdString()); });
    });
    // Enter in the find field chooses the first match and takes the user on to the list.
    connect(filter_, &QLineEdit::returnPressed, this, [this] {
        list_->chooseFirstShown();
        list_->setFocus(Qt::OtherFocusReason);
    });
    return row;
}

QWidget* MainWindowQt::buildActionRow() {
    auto* box = new QGroupBox(QStringLiteral("Actions"), this);
    auto* layout = new QHBoxLayout(box);
    for (const BuiltInAction* builtIn : BuiltInActionsByPlace()) {
        QPushButton* button = Button(builtIn->label, box);
        const Action action = builtIn->action;
        connect(button, &QPushButton::clicked, this, [this, action] { report([&] { events_.ActionAsked(action); }); });
        layout->addWidget(button);
        // Stored by the action's value, not by its place in the row, so that OfferActions can pair
        // slot i with builtIn[i]. That loop visits every slot below kActionCount, so each needs a
        // button here and an item in buildMenus.
        actionButtons_[static_cast<std::size_t>(action)] = button;
    }
    layout->addStretch(1);
    return box;
}

QWidget* MainWindowQt::buildExitRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    clear_ = Button("Clear", row);
    exit_ = Button("Exit", row);
    connect(clear_, &QPushButton::clicked, this, [this] { report([&] { events_.ClearAsked(); }); });
    connect(exit_, &QPushButton::clicked, this, [this] { report([&] { events_.ExitAsked(); }); });
    layout->addWidget(clear_);
    layout->addWidget(exit_);
    layout->addStretch(1);
    return row;
}

// Taking a pointer to member lets one lambda serve any event without arguments. The item is
// returned for callers that have to enable or disable it later.
QAction* MainWindowQt::addMenuItem(QMenu* menu, const QString& text, void (MainViewEvents::*asked)()) {
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, [this, asked] { report([&] { (events_.*asked)(); }); });
    return action;
}

void MainWindowQt::buildMenus() {
    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    addMenuItem(settings, QStringLiteral("&Target Username"), &MainViewEvents::UserNameAsked);
    addMenuItem(settings, QStringLiteral("&Own actions..."), &MainViewEvents::EditUserActionsAsked);
    remember_ = settings->addAction(QStringLiteral("&Remember boards"));
    remember_->setCheckable(true);
    // triggered, not toggled: setChecked emits only toggled, so ShowRememberBoards can set the
    // mark without the change being reported back as the user's. The same holds for the notify
    // item below.
    connect(remember_, &QAction::triggered, this,
            [this](bool checked) { report([&] { events_.RememberBoardsChanged(checked); }); });
    notify_ = settings->addAction(QStringLiteral("&Notify me"));
    notify_->setCheckable(true);
    connect(notify_, &QAction::triggered, this,
            [this](bool checked) { report([&] { events_.NotifyChanged(checked); }); });

    QMenu* boards = menuBar()->addMenu(QStringLiteral("&Boards"));
    // N, as the find field's label has it: F is Forget's.
    QAction* find = boards->addAction(QStringLiteral("Fi&nd"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find, &QAction::triggered, this, [this] { findAsked(); });
    addMenuItem(boards, QStringLiteral("Remove &silent boards..."), &MainViewEvents::RemoveSilentAsked);
    forget_ = addMenuItem(boards, QStringLiteral("&Forget board"), &MainViewEvents::ForgetAsked);
    boards->addSeparator();
    addMenuItem(boards, QStringLiteral("Save list &as..."), &MainViewEvents::SaveListAsked);

    // The built-in actions, as their buttons are offered, then the user's own.
    QMenu* actions = menuBar()->addMenu(QStringLiteral("A&ctions"));
    for (const BuiltInAction* builtIn : BuiltInActionsByPlace()) {
        QAction* item = actions->addAction(QString::fromLatin1(builtIn->menuText));
        item->setShortcut(QKeySequence(QString::fromStdString(ShortcutText(*builtIn))));
        const Action action = builtIn->action;
        connect(item, &QAction::triggered, this, [this, action] { report([&] { events_.ActionAsked(action); }); });
        actionItems_[static_cast<std::size_t>(action)] = item;
    }
    // Two separators end up here. The inserted one divides the built-in actions from the user's
    // own; the one kept in userActionsPlace_ is hidden and marks the spot before which
    // addUserActions inserts, so it stays last however often the list changes.
    userActionsPlace_ = actions->addSeparator();
    actions->insertSeparator(userActionsPlace_);
    userActionsPlace_->setVisible(false);

    QMenu* about = menuBar()->addMenu(QStringLiteral("&About"));
    addMenuItem(about, QStringLiteral("&Version"), &MainViewEvents::VersionAsked);

    // F10 takes the menu bar; Shift+F10 opens the board menu, as the Menu key does.
    auto* openMenuBar = new QAction(this);
    openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    connect(openMenuBar, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
    auto* boardMenu = new QAction(this);
    boardMenu->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    connect(boardMenu, &QAction::triggered, this, [this] { openBoardMenuFromKeyboard(); });
    // These two are in no menu, so they are added to the window itself; a shortcut works only when
    // its action belongs to some widget.
    addActions({openMenuBar, boardMenu});
}

// The order the window's users know: the find field, the list, the details, the first action,
// Clear and Exit, then the other actions.
void MainWindowQt::buildTabOrder() {
    std::vector<QWidget*> chain{filter_, list_};
    for (const auto& [part, value] : details_->values()) chain.push_back(value);
    // Goes by BuiltInActions(), while the buttons were laid out by BuiltInActionsByPlace(), so Tab
    // need not follow them from left to right. With actions A, B and C the chain ends A, Clear,
    // Exit, B, C.
    for (const BuiltInAction& action : BuiltInActions()) {
        chain.push_back(actionButtons_[static_cast<std::size_t>(action.action)]);
        if (&action == &BuiltInActions().front()) chain.insert(chain.end(), {clear_, exit_});
    }
    for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
    // The list reports through plain callbacks rather than signals; each is wrapped in report like
    // the rest.
    list_->onChosen = [this](discovery::BoardId board) { report([&] { events_.BoardChosen(board); }); };
    list_->onNothingChosen = [this] { report([&] { events_.NothingChosen(); }); };
    list_->onActivated = [this] { report([&] { events_.BoardActivated(); }); };
    list_->onCopyKey = [this] { report([&] { events_.CopyAsked(CopyItem::Address); }); };
}

template <class Report>
void MainWindowQt::report(Report&& call) {
    // Tested only before the call. The handler may itself close the window, so code that goes on
    // afterwards has to look at closed_ again, as eventFilter does.
    if (!closed_) call();
}

// Looks among the window's own widgets, then the action buttons, then the details panel, whose
// null for an unknown part becomes the result here too.
QWidget* MainWindowQt::control(ControlPart part) const {
    switch (part) {
    case ControlPart::Filter: return filter_;
    case ControlPart::DeviceList: return list_;
    case ControlPart::Clear: return clear_;
    case ControlPart::Exit: return exit_;
    case ControlPart::Status: return status_;
    default: break;
    }
    for (const BuiltInAction& action : BuiltInActions())
        if (action.part == part) return actionButtons_[static_cast<std::size_t>(action.action)];
    return details_->field(part);
}

AddressField* MainWindowQt::addressField() const { return details_->addressField(); }

QSize MainWindowQt::sizeHint() const {
    // Limits the preferred size to nine tenths of the free screen area: with 1920 by 1040
    // available, at most 1728 by 936. The constructor's resize uses this limited value.
    const QSize wanted = QMainWindow::sizeHint();
    const QScreen* screen = this->screen();
    return screen ? wanted.boundedTo(screen->availableGeometry().size() * 9 / 10) : wanted;
}

// A request reaches the innermost widget and goes up to its parents while none takes it: the
// list's viewport passes it on to the list, but the address's fields keep it for their own
// menu, so they are watched as well. Watching only these, each request is asked about once.
void MainWindowQt::watchForContextMenu(QWidget* control) {
    control->installEventFilter(this);
    for (QLineEdit* inner : control->findChildren<QLineEdit*>()) inner->installEventFilter(this);
}

bool MainWindowQt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // False lets the request carry on to the control, so a details value then shows its own Copy
    // and Select All menu. True, further down, means the board menu has taken it.
    if (!widget || closed_) return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    QPoint at = request->globalPos();
    // From the keyboard the menu opens at the chosen row, or over the control.
    if (request->reason() != QContextMenuEvent::Mouse) {
        // Only the list has a chosen row. Its rectangle is in viewport coordinates, hence the
        // mapping through viewport(); without a row the middle of the control is used.
        const std::optional<QRect> row = widget == list_ ? list_->chosenRowRect() : std::nullopt;
        at = row ? list_->viewport()->mapToGlobal(row->bottomLeft()) : widget->mapToGlobal(widget->rect().center());
    }
    // Asked directly rather than through report because the answer is needed. It comes before the
    // menu is built, so state the presenter updates while answering is already in it, and closed_
    // is tested again in case the answer closed the window.
    if (!events_.CopyMenuAsked() || closed_) return false;
    showBoardMenu(at);
    return true;
}

void MainWindowQt::openBoardMenuFromKeyboard() {
    QWidget* focus = QApplication::focusWidget();
    // Focus in another window, such as an open dialog, is left alone.
    if (!focus || focus->window() != this) return;
    QContextMenuEvent request(QContextMenuEvent::Keyboard, focus->rect().center(),
                              focus->mapToGlobal(focus->rect().center()));
    // Takes the same route as the Menu key, through eventFilter or the control's own menu.
    // sendEvent returns only after the event is handled, so a request on the stack will do.
    QApplication::sendEvent(focus, &request);
}

void MainWindowQt::showBoardMenu(QPoint at) {
    auto* menu = new QMenu(this);
    // Gone once closed; the chosen item's report runs before the deferred delete.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    for (const auto& copy : kCopyItems) {
        const CopyItem item = copy.item;
        connect(menu->addAction(QString::fromLatin1(copy.text)), &QAction::triggered, this,
                [this, item] { report([&] { events_.CopyAsked(item); }); });
    }
    menu->addSeparator();
    // A null position appends the items at the end of the menu.
    addUserActions(menu, nullptr);
    menu->addSeparator();
    QAction* notes = menu->addAction(QStringLiteral("Edit &notes..."));
    notes->setEnabled(offered_.forget);
    // Once the menu has gone: it is deleted when closed, and the dialog's loop would outlast it.
    connect(notes, &QAction::triggered, this,
            [this] { QTimer::singleShot(0, this, [this] { report([this] { events_.NotesAsked(); }); }); });
    addMenuItem(menu, QStringLiteral("&Forget board"), &MainViewEvents::ForgetAsked)->setEnabled(offered_.forget);
    QAction* notify = menu->addAction(QStringLiteral("No&tify about this board"));
    notify->setCheckable(true);
    // No value means there is no setting to show: the item is unchecked and disabled. Otherwise it
    // is enabled and carries the value as its mark.
    notify->setChecked(boardNotify_.value_or(false));
    notify->setEnabled(boardNotify_.has_value());
    connect(notify, &QAction::triggered, this,
            [this](bool checked) { report([&] { events_.BoardNotifyChanged(checked); }); });
    menu->popup(at);
}

// Index i is the label's position in userActions_ and is used alike for HasOwn and
// UserActionAsked, so the labels must keep the order they were given in. The menu owns the new
// items; the returned list serves ShowUserActions, which deletes its own before adding others.
std::vector<QAction*> MainWindowQt::addUserActions(QMenu* menu, QAction* before) {
    std::vector<QAction*> added;
    for (std::size_t i = 0; i < userActions_.size(); ++i) {
        auto* action = new QAction(userActions_[i], menu);
        action->setEnabled(offered_.HasOwn(i));
        connect(action, &QAction::triggered, this, [this, i] { report([&] { events_.UserActionAsked(i); }); });
        menu->insertAction(before, action);
        added.push_back(action);
    }
    if (userActions_.empty()) {
        auto* none = new QAction(kNoUserActions, menu);
        none->setEnabled(false);
        menu->insertAction(before, none);
        // The placeholder is returned as well, so the next ShowUserActions removes it like a real
        // item.
        added.push_back(none);
    }
    return added;
}

void MainWindowQt::findAsked() {
    filter_->setFocus(Qt::ShortcutFocusReason);
    // Selects the old text so that typing replaces it.
    filter_->selectAll();
}

// What no control took: Enter on no push button and Escape mean Exit.
void MainWindowQt::keyPressEvent(QKeyEvent* event) {
    // Shift and the keypad do not count as modifiers here, so Shift+Enter also exits, while
    // Ctrl+Enter becomes key 0 and goes to the base class. Escape in a find field holding text
    // does not get this far: FilterField uses it to clear itself.
    const bool plain = !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    switch (plain ? event->key() : 0) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: report([&] { events_.ExitAsked(); }); break;
    default: QMainWindow::keyPressEvent(event); break;
    }
}

void MainWindowQt::closeEvent(QCloseEvent* event) {
    // The close box asks; only the presenter decides that the window closes.
    event->ignore();
    report([&] { events_.ExitAsked(); });
}

void MainWindowQt::Run() {
    // Closed before it ever ran: return without showing the window.
    if (closed_) return;
    show();
    list_->setFocus(Qt::ActiveWindowFocusReason);
    activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    // The program's end closes the window as Close does.
    const platform::OpenLoop open([this] { Close(); });
    loop.exec();
}

void MainWindowQt::Close() {
    // Set before hiding, so that anything the hiding sets off finds report already silent.
    closed_ = true;
    // Hidden now: a nested loop (a message box, the user-name dialog) may keep Run from
    // returning for a while, and the window must not stay on screen, dead, meanwhile.
    hide();
    // Returns once the handler running now, and every loop nested in it, has returned.
    if (loop_) loop_->exit();
}

void MainWindowQt::SetTitle(const std::string& title) { setWindowTitle(FromLocal(title)); }

void MainWindowQt::ShowBoards(const std::vector<BoardRow>& rows) { list_->showBoards(rows); }

void MainWindowQt::RemoveBoards(const std::vector<discovery::BoardId>& boards) { list_->removeBoards(boards); }

void MainWindowQt::ClearBoards() { list_->clearBoards(); }

void MainWindowQt::FilterBoards(const std::vector<discovery::BoardId>& shown) { list_->filterBoards(shown); }

void MainWindowQt::ShowDetails(const BoardDetails& details) { details_->showDetails(details); }

void MainWindowQt::OfferActions(const OfferedActions& actions) {
    // Kept for the board menu and for user items created later, which read their enabled state
    // from it.
    offered_ = actions;
    for (std::size_t i = 0; i < kActionCount; ++i) {
        actionButtons_[i]->setEnabled(actions.builtIn[i]);
        // Disabling the menu item also disables its shortcut, so the key cannot start an action
        // whose button is greyed out.
        actionItems_[i]->setEnabled(actions.builtIn[i]);
    }
    forget_->setEnabled(actions.forget);
    // Bounded by both sizes: with no user actions userActionItems_ still holds the "(none)" item,
    // and userActions_.size() being 0 keeps that one disabled.
    for (std::size_t i = 0; i < userActions_.size() && i < userActionItems_.size(); ++i)
        userActionItems_[i]->setEnabled(actions.HasOwn(i));
}

void MainWindowQt::ShowUserActions(const std::vector<std::string>& labels) {
    // Deleting an action also takes it out of its menu. The new items start with the state last
    // passed to OfferActions.
    for (QAction* item : userActionItems_) delete item;
    userActions_.clear();
    // '&' marks a label's mnemonic and "&&" is an ampersand, as in Qt's own texts.
    for (const std::string& label : labels) userActions_.push_back(FromLocal(label));
    // addSeparator made the Actions menu the marker's parent, which is how the menu is found again
    // here.
    userActionItems_ = addUserActions(qobject_cast<QMenu*>(userActionsPlace_->parent()), userActionsPlace_);
}

void MainWindowQt::ShowRememberBoards(bool remember) { remember_->setChecked(remember); }

void MainWindowQt::ShowNotify(bool notify) { notify_->setChecked(notify); }

// Only stored: it shows the next time the board menu is opened.
void MainWindowQt::ShowBoardNotify(std::optional<bool> notify) { boardNotify_ = notify; }

bool MainWindowQt::Notify(const std::string& title, const std::string& body) {
    return platform::ShowDesktopNotification(title, body).ok();
}

void MainWindowQt::ShowStatus(const std::string& text) { status_->setText(FromLocal(text)); }

void MainWindowQt::ShowSiteColumn(bool shown) { list_->showSiteColumn(shown); }

std::optional<ExportChoice> MainWindowQt::AskExportFile() {
    // A closed window answers as a cancelled dialog does.
    if (closed_) return std::nullopt;
    return AskExportFileQt(this);
}

WindowSize MainWindowQt::Size() const {
    const bool maximised = isMaximized();
    // While maximised, reports the size the window would return to: one of 900 by 600, then
    // maximised, gives 900, 600 and true. Without a valid normal geometry the current one is used.
    const QRect normal = maximised && normalGeometry().isValid() ? normalGeometry() : geometry();
    return {normal.width(), normal.height(), maximised};
}

void MainWindowQt::RestoreSize(const WindowSize& size) {
    const QSize least = minimumSizeHint();
    // Each side is raised to the minimum separately: a stored 300 by 700 with a minimum of 640 by
    // 480 becomes 640 by 700.
    resize(std::max(size.width, least.width()), std::max(size.height, least.height()));
    // Comes after the resize, so the restored size is there to return to when the user leaves the
    // maximised state. The other state flags are kept.
    if (size.maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

ListColumns MainWindowQt::Columns() const { return list_->columns(); }

void MainWindowQt::RestoreColumns(const ListColumns& columns) { list_->restoreColumns(columns); }

}  // namespace ui::qt
