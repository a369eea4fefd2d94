#include "ui/qt/main_window_qt.h"

#include "platform/open_loop.h"
#include "platform/qt/box_owner_qt.h"
#include "ui/app_icon.h"
#include "ui/qt/address_field_qt.h"
#include "ui/qt/board_list_qt.h"

#include <QContextMenuEvent>
#include <QEventLoop>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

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

constexpr ControlPart kDetailFields[] = {ControlPart::Mac, ControlPart::HostName, ControlPart::Info,
                                         ControlPart::Name};

CopyItem CopyItemOf(MenuCommand command) {
    switch (command) {
    case MenuCommand::CopyMac: return CopyItem::Mac;
    case MenuCommand::CopyHostName: return CopyItem::HostName;
    case MenuCommand::CopyCommand: return CopyItem::Command;
    default: return CopyItem::Address;
    }
}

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
    status_ = dynamic_cast<QLabel*>(control(ControlPart::Status));
    connectControls();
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
    showCopyMenu(at);
    return true;
}

void MainWindowQt::showCopyMenu(QPoint at) {
    auto* menu = new QMenu(this);
    // Gone once closed; the chosen item's report runs before the deferred delete.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    for (const MenuItemLayout& item : BoardMenuLayout().items) {
        if (item.command == MenuCommand::Separator || item.command == MenuCommand::UserActions ||
            item.command == MenuCommand::Forget)
            continue;
        const CopyItem copy = CopyItemOf(item.command);
        connect(menu->addAction(FromLocal(item.text)), &QAction::triggered, this,
                [this, copy] { report([&] { events_.CopyAsked(copy); }); });
    }
    menu->popup(at);
}

void MainWindowQt::menuChosen(MenuCommand command) {
    report([&] {
        if (command == MenuCommand::TargetUser)
            events_.UserNameAsked();
        else if (command == MenuCommand::Version)
            events_.VersionAsked();
    });
}

// The Exit button is what Enter presses when it presses no focused button.
void MainWindowQt::enterPressed() { report([&] { events_.ExitAsked(); }); }
void MainWindowQt::escapePressed() { report([&] { events_.ExitAsked(); }); }
void MainWindowQt::closeAsked() { report([&] { events_.ExitAsked(); }); }

void MainWindowQt::Run() {
    if (closed_) return;
    show();
    focusFirstTabStop();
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

void MainWindowQt::ShowBoards(const std::vector<BoardRow>& rows) {
    for (const BoardRow& row : rows)
        list_->addBoard(row.board, QString::fromLocal8Bit(row.hostName.data(),
                                                          static_cast<qsizetype>(row.hostName.size())));
}

void MainWindowQt::RemoveBoards(const std::vector<discovery::BoardId>&) {}
void MainWindowQt::FilterBoards(const std::vector<discovery::BoardId>&) {}
void MainWindowQt::ShowUserActions(const std::vector<std::string>&) {}
void MainWindowQt::ShowRememberBoards(bool) {}
std::optional<ExportChoice> MainWindowQt::AskExportFile() { return std::nullopt; }
WindowSize MainWindowQt::Size() const { return {width(), height(), false}; }
void MainWindowQt::RestoreSize(const WindowSize&) {}

void MainWindowQt::ClearBoards() { list_->clearBoards(); }

void MainWindowQt::ShowDetails(const BoardDetails& details) {
    address_->showAddress(details.address);
    const std::pair<ControlPart, const std::string*> fields[] = {{ControlPart::Mac, &details.mac},
                                                                 {ControlPart::HostName, &details.hostName},
                                                                 {ControlPart::Info, &details.info},
                                                                 {ControlPart::Name, &details.name}};
    for (const auto& [part, text] : fields) {
        auto* field = dynamic_cast<QLineEdit*>(control(part));
        field->setText(FromLocal(*text));
        field->setCursorPosition(0);  // the start of a long text, not its end
    }
}

void MainWindowQt::OfferActions(const OfferedActions& actions) {
    for (const auto& button : kActionButtons) control(button.part)->setEnabled(actions.Has(button.action));
}

void MainWindowQt::ShowStatus(const std::string& text) { status_->setText(FromLocal(text)); }

}  // namespace ui::qt
