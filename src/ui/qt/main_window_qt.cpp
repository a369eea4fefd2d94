#include "ui/qt/main_window_qt.h"

#include "platform/open_loop.h"
#include "platform/qt/box_owner_qt.h"
#include "ui/app_icon.h"
#include "ui/qt/address_field_qt.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/export_file_dialog_qt.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace ui::qt {

namespace {

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text); }

constexpr struct {
    ControlPart part;
    Action action;
} kActionButtons[] = {
    {ControlPart::Telnet, Action::Telnet}, {ControlPart::Ftp, Action::Ftp},
    {ControlPart::Smb, Action::Smb},       {ControlPart::Ssh, Action::Ssh},
    {ControlPart::RemoteDesk, Action::RemoteDesk}, {ControlPart::Sftp, Action::Sftp},
};

constexpr ControlPart kDetailFields[] = {ControlPart::Mac,       ControlPart::HostName,
                                         ControlPart::Info,      ControlPart::Name,
                                         ControlPart::Site,      ControlPart::LastHeard,
                                         ControlPart::Conflict};

const QString kNoUserActions = QStringLiteral("(none)");

QIcon AppIcon() {
    // One QIcon holds every size; the window system picks the big or small one from it.
    QIcon icon;
    for (const IconImage& image : AppIconGroup().images)
        if (image.xpm) icon.addPixmap(QPixmap(image.xpm));
    return icon;
}

}  // namespace

MainWindowQt::MainWindowQt(MainViewEvents& events) : LayoutWindow(MainWindowLayout()), events_(events) {
    setWindowIcon(AppIcon());
    list_ = dynamic_cast<BoardList*>(control(ControlPart::DeviceList));
    address_ = dynamic_cast<AddressField*>(control(ControlPart::Address));
    filter_ = dynamic_cast<QLineEdit*>(control(ControlPart::Filter));
    status_ = dynamic_cast<QLabel*>(control(ControlPart::Status));
    // The menu bar's place holder stays hidden: the items go before it.
    for (QAction* holder : menuActions(MenuCommand::UserActions)) holder->setVisible(false);
    connectControls();
    ShowUserActions({});
    OfferActions({});  // nothing is offered before a board is chosen
    platform::qt::SetBoxOwner(this);
}

MainWindowQt::~MainWindowQt() {
    if (platform::qt::BoxOwner() == this) platform::qt::SetBoxOwner(nullptr);
}

template <class Report>
void MainWindowQt::report(Report&& call) {
    if (!closed_) call();
}

void MainWindowQt::connectControls() {
    list_->onChosen = [this](discovery::BoardId board) { report([&] { events_.BoardChosen(board); }); };
    list_->onNothingChosen = [this] { report([&] { events_.NothingChosen(); }); };
    list_->onActivated = [this] { report([&] { events_.BoardActivated(); }); };
    list_->onCopyKey = [this] { report([&] { events_.CopyAsked(CopyItem::Address); }); };
    for (const auto& button : kActionButtons) {
        const Action action = button.action;
        connect(dynamic_cast<QPushButton*>(control(button.part)), &QPushButton::clicked, this,
                [this, action] { report([&] { events_.ActionAsked(action); }); });
    }
    connect(dynamic_cast<QPushButton*>(control(ControlPart::Clear)), &QPushButton::clicked, this,
            [this] { report([&] { events_.ClearAsked(); }); });
    connect(dynamic_cast<QPushButton*>(control(ControlPart::Exit)), &QPushButton::clicked, this,
            [this] { report([&] { events_.ExitAsked(); }); });
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        report([&] { events_.FilterChanged(text.toLocal8Bit().toStdString()); });
    });
    watchForContextMenu(list_);
    watchForContextMenu(address_);
    for (ControlPart part : kDetailFields) watchForContextMenu(control(part));
}

// A request reaches the innermost widget and goes up to its parents while none takes it: the
// list's viewport passes it on to the list, but the address's fields keep it for their own
// menu, so they are watched as well. Watching only these, each request is asked about once.
void MainWindowQt::watchForContextMenu(QWidget* control) {
    control->installEventFilter(this);
    for (QLineEdit* inner : control->findChildren<QLineEdit*>()) inner->installEventFilter(this);
}

bool MainWindowQt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return LayoutWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || closed_) return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    // From the keyboard the menu opens over the control, not wherever the mouse happens to be.
    const QPoint at = request->reason() == QContextMenuEvent::Mouse ? request->globalPos()
                                                                    : widget->mapToGlobal(widget->rect().center());
    if (!events_.CopyMenuAsked() || closed_) return false;
    showBoardMenu(at);
    return true;
}

void MainWindowQt::showBoardMenu(QPoint at) {
    auto* menu = new QMenu(this);
    // Gone once closed; the chosen item's report runs before the deferred delete.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    for (const MenuItemLayout& item : BoardMenuLayout().items) {
        const MenuCommand command = item.command;
        if (command == MenuCommand::Separator) {
            menu->addSeparator();
        } else if (command == MenuCommand::UserActions) {
            addUserActions(menu, nullptr);
        } else {
            QAction* action = menu->addAction(FromLocal(item.text));
            action->setEnabled(command != MenuCommand::Forget || offered_.forget);
            connect(action, &QAction::triggered, this, [this, command] { menuChosen(command); });
        }
    }
    menu->popup(at);
}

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
        added.push_back(none);
    }
    return added;
}

void MainWindowQt::menuChosen(MenuCommand command) {
    if (command == MenuCommand::Find) {
        filter_->setFocus(Qt::ShortcutFocusReason);
        filter_->selectAll();
        return;
    }
    report([&] {
        switch (command) {
        case MenuCommand::TargetUser: events_.UserNameAsked(); break;
        case MenuCommand::Version: events_.VersionAsked(); break;
        case MenuCommand::CopyAddress: events_.CopyAsked(CopyItem::Address); break;
        case MenuCommand::CopyMac: events_.CopyAsked(CopyItem::Mac); break;
        case MenuCommand::CopyHostName: events_.CopyAsked(CopyItem::HostName); break;
        case MenuCommand::CopyCommand: events_.CopyAsked(CopyItem::Command); break;
        case MenuCommand::EditUserActions: events_.EditUserActionsAsked(); break;
        case MenuCommand::RememberBoards:
            events_.RememberBoardsChanged(menuActions(MenuCommand::RememberBoards).value(0)->isChecked());
            break;
        case MenuCommand::RemoveSilent: events_.RemoveSilentAsked(); break;
        case MenuCommand::Forget: events_.ForgetAsked(); break;
        case MenuCommand::SaveList: events_.SaveListAsked(); break;
        case MenuCommand::Find:
        case MenuCommand::Separator:
        case MenuCommand::UserActions: break;
        }
    });
}

bool MainWindowQt::filterHasFocus() const { return filter_->hasFocus(); }

// Enter in the filter field takes the user on to the list; elsewhere the Exit button is what
// Enter presses when it presses no focused button.
void MainWindowQt::enterPressed() {
    if (filterHasFocus()) {
        list_->setFocus(Qt::OtherFocusReason);
        return;
    }
    report([&] { events_.ExitAsked(); });
}

// Escape in a filter field with text empties it, reported as any edit; otherwise it means Exit.
void MainWindowQt::escapePressed() {
    if (filterHasFocus() && !filter_->text().isEmpty()) {
        filter_->clear();
        return;
    }
    report([&] { events_.ExitAsked(); });
}

void MainWindowQt::closeAsked() { report([&] { events_.ExitAsked(); }); }

void MainWindowQt::Run() {
    if (closed_) return;
    show();
    focusInitialControl();
    activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    // The program's end closes the window as Close does.
    const platform::OpenLoop open([this] { Close(); });
    loop.exec();
}

void MainWindowQt::Close() {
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

void MainWindowQt::ShowDetails(const BoardDetails& details) {
    address_->showAddress(details.address);
    const std::pair<ControlPart, const std::string*> fields[] = {
        {ControlPart::Mac, &details.mac},   {ControlPart::HostName, &details.hostName},
        {ControlPart::Info, &details.info}, {ControlPart::Name, &details.name},
        {ControlPart::Site, &details.site},
        {ControlPart::LastHeard, &details.lastHeard}, {ControlPart::Conflict, &details.conflict}};
    for (const auto& [part, text] : fields) {
        auto* field = dynamic_cast<QLineEdit*>(control(part));
        field->setText(FromLocal(*text));
        field->setCursorPosition(0);  // the start of a long text, not its end
    }
}

void MainWindowQt::OfferActions(const OfferedActions& actions) {
    offered_ = actions;
    for (const auto& button : kActionButtons) control(button.part)->setEnabled(actions.Has(button.action));
    for (QAction* forget : menuActions(MenuCommand::Forget)) forget->setEnabled(actions.forget);
    for (std::size_t i = 0; i < userActions_.size() && i < userActionItems_.size(); ++i)
        userActionItems_[i]->setEnabled(actions.HasOwn(i));
}

void MainWindowQt::ShowUserActions(const std::vector<std::string>& labels) {
    for (QAction* item : userActionItems_) delete item;
    userActionItems_.clear();
    userActions_.clear();
    // The user's labels are shown as written: an ampersand is no mnemonic marker.
    for (const std::string& label : labels) userActions_.push_back(FromLocal(label).replace('&', QStringLiteral("&&")));
    for (QAction* holder : menuActions(MenuCommand::UserActions)) {
        const std::vector<QAction*> added = addUserActions(qobject_cast<QMenu*>(holder->parent()), holder);
        userActionItems_.insert(userActionItems_.end(), added.begin(), added.end());
    }
}

void MainWindowQt::ShowRememberBoards(bool remember) {
    for (QAction* item : menuActions(MenuCommand::RememberBoards)) item->setChecked(remember);
}

void MainWindowQt::ShowStatus(const std::string& text) { status_->setText(FromLocal(text)); }

std::optional<ExportChoice> MainWindowQt::AskExportFile() {
    if (closed_) return std::nullopt;
    return AskExportFileQt(this);
}

WindowSize MainWindowQt::Size() const {
    const bool maximised = isMaximized();
    const QRect normal = maximised && normalGeometry().isValid() ? normalGeometry() : geometry();
    return {normal.width(), normal.height(), maximised};
}

void MainWindowQt::RestoreSize(const WindowSize& size) {
    const QSize least = minimumSize();
    resize(std::max(size.width, least.width()), std::max(size.height, least.height()));
    if (size.maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

}  // namespace ui::qt
