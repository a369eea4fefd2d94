#include "platform/qt/dialog_frame_qt.h"

#include "platform/qt/accessible_names_qt.h"
#include "platform/qt/controls_qt.h"
#include "platform/qt/dialog_units_qt.h"
#include "platform/window_styles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace platform::qt {

namespace {

Qt::WindowFlags FlagsOf(const DialogTemplate& dialog) {
    // A window of its own with a task-bar button when it asks for one or can be minimised;
    // never resizable or maximisable.
    const bool ownWindow =
        dialog.style.Has(DialogStyle::AppWindow) || dialog.style.Has(DialogStyle::MinimizeBox);
    Qt::WindowFlags flags = (ownWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
    if (dialog.style.Has(DialogStyle::Caption)) flags |= Qt::WindowTitleHint;
    if (dialog.style.Has(DialogStyle::SystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.style.Has(DialogStyle::MinimizeBox)) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& row) {
    if (row.kind == ControlKind::StaticText || row.kind == ControlKind::GroupBox) return Qt::NoFocus;
    return row.style.Has(Style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

DialogFrame::DialogFrame(const DialogTemplate& dialog, const MenuTemplate* menu, CommandFn command,
                         CloseFn close, ContextMenuFn contextMenu)
    : QDialog(nullptr, FlagsOf(dialog)), command_(std::move(command)), close_(std::move(close)),
      contextMenu_(std::move(contextMenu)) {
    setWindowTitle(QString::fromLocal8Bit(dialog.caption));
    setFont(DialogFont(dialog.pointSize));
    setSizeGripEnabled(false);

    const DialogUnits units = DialogUnits::Of(font());
    const int width = units.ToPixelsX(dialog.cx);
    const int menuHeight = menu ? buildMenu(*menu, width) : 0;
    auto* client = new QWidget(this);
    client->setGeometry(0, menuHeight, width, units.ToPixelsY(dialog.cy));
    buildControls(dialog, client);
    setFixedSize(width, menuHeight + units.ToPixelsY(dialog.cy));
}

DialogFrame::~DialogFrame() {
    // The control objects refer to widgets that the QWidget destructor deletes.
    controls_.clear();
}

int DialogFrame::buildMenu(const MenuTemplate& menu, int width) {
    auto* bar = new QMenuBar(this);
    menuBar_ = bar;
    for (const MenuPopupTemplate& popup : menu.popups) {
        QMenu* pop = bar->addMenu(QString::fromLocal8Bit(popup.text));
        for (const MenuItemTemplate& item : popup.items) {
            const int command = item.command;
            QAction* action = pop->addAction(QString::fromLocal8Bit(item.text));
            connect(action, &QAction::triggered, this,
                    [this, command] { command_(command, Notification::Clicked); });
        }
    }
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, width, height);
    return height;
}

void DialogFrame::buildControls(const DialogTemplate& dialog, QWidget* client) {
    const DialogUnits units = DialogUnits::Of(font());
    QWidget* previous = nullptr;
    std::vector<QWidget*> frames;
    std::vector<QWidget*> widgets;  // one per row, in template order
    for (const ControlTemplate& row : dialog.controls) {
        const int id = row.id;
        auto control = CreateControl(row, client, [this, id](Notification code) { command_(id, code); });
        QWidget* widget = WidgetOf(control.get());
        widgets.push_back(widget);
        if (!widget) continue;
        widget->setGeometry(units.ToPixels(row.x, row.y, row.cx, row.cy));
        widget->setFocusPolicy(FocusPolicyOf(row));
        widget->setEnabled(!row.style.Has(Style::Disabled));
        if (!row.style.Has(Style::Visible)) widget->setVisible(false);
        if (row.kind == ControlKind::GroupBox) frames.push_back(widget);
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
        // Context-menu requests reach the innermost widget (a list's viewport, an address
        // field); every one of them is watched.
        widget->installEventFilter(this);
        for (QWidget* inner : widget->findChildren<QWidget*>()) inner->installEventFilter(this);
        controls_.push_back(Entry{std::move(control), row.style.Has(Style::TabStop)});
    }
    // Frames lie beneath the controls they surround.
    for (QWidget* frame : frames) frame->lower();
    NameFieldsByTheirLabels(dialog, widgets);
}

std::optional<int> DialogFrame::controlIdOf(const QWidget* widget) const {
    for (const Entry& entry : controls_) {
        QWidget* control = WidgetOf(entry.control.get());
        if (control == widget || control->isAncestorOf(widget)) return entry.control->Id();
    }
    return std::nullopt;
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu || !contextMenu_) return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const std::optional<int> id = widget ? controlIdOf(widget) : std::nullopt;
    if (!id) return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    // From the keyboard the menu opens over the control, not wherever the mouse happens to be.
    const QPoint at = request->reason() == QContextMenuEvent::Mouse
                          ? request->globalPos()
                          : widget->mapToGlobal(widget->rect().center());
    return contextMenu_(*id, at);
}

void DialogFrame::popupMenu(const MenuPopupTemplate& popup, QPoint at) {
    auto* menu = new QMenu(this);
    // Gone once closed; the chosen item's command runs before the deferred delete.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    for (const MenuItemTemplate& item : popup.items) {
        const int command = item.command;
        QAction* action = menu->addAction(QString::fromLocal8Bit(item.text));
        connect(action, &QAction::triggered, this,
                [this, command] { command_(command, Notification::Clicked); });
    }
    menu->popup(at);
}

Window* DialogFrame::control(int id) const {
    for (const Entry& entry : controls_)
        if (entry.control->Id() == id) return entry.control.get();
    return nullptr;
}

void DialogFrame::focusFirstTabStop() {
    for (const Entry& entry : controls_) {
        QWidget* widget = WidgetOf(entry.control.get());
        if (entry.tabStop && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DialogFrame::openMenuBar() {
    if (!menuBar_ || menuBar_->actions().isEmpty()) return;
    menuBar_->setActiveAction(menuBar_->actions().first());
}

void DialogFrame::keyReleaseEvent(QKeyEvent* event) {
    // Alt pressed and released alone opens the menu, as F10 does: the menus carry no
    // mnemonics, and this keeps every command reachable from the keyboard.
    if (event->key() == Qt::Key_Alt && altAlone_ && !event->isAutoRepeat()) openMenuBar();
    altAlone_ = false;
    event->ignore();
}

void DialogFrame::keyPressEvent(QKeyEvent* event) {
    altAlone_ = event->key() == Qt::Key_Alt;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        openMenuBar();
        return;
    }
    // Shift+F10 is the Menu key's twin: a context menu for the control that has the focus.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == this) {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, focus->rect().center(),
                                      focus->mapToGlobal(focus->rect().center()));
            QApplication::sendEvent(focus, &request);
        }
        return;
    }
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A focused push button takes Enter as a click; elsewhere Enter means OK.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button && button->window() == this && button->isEnabled())
            button->click();
        else
            command_(kCommandOk, Notification::Clicked);
        break;
    }
    case Qt::Key_Escape:
        command_(kCommandCancel, Notification::Clicked);
        break;
    default:
        event->ignore();
        break;
    }
}

void DialogFrame::closeEvent(QCloseEvent* event) {
    // The close box asks; only the owner's end of the dialog hides the window.
    event->ignore();
    if (close_) close_();
}

}  // namespace platform::qt
