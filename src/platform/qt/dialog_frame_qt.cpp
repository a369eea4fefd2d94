#include "platform/qt/dialog_frame_qt.h"

#include "platform/qt/controls_qt.h"
#include "platform/qt/dialog_units_qt.h"
#include "platform/window_styles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

namespace platform::qt {

namespace {

Qt::WindowFlags FlagsOf(const DialogTemplate& dialog) {
    // A window of its own with a task-bar button when it asks for one or can be minimised;
    // never resizable or maximisable.
    const bool ownWindow = (dialog.exStyle & WS_EX_APPWINDOW) || (dialog.style & WS_MINIMIZEBOX);
    Qt::WindowFlags flags = (ownWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
    if (dialog.style & WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (dialog.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& row) {
    if (row.kind == ControlKind::StaticText || row.kind == ControlKind::GroupBox) return Qt::NoFocus;
    return (row.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

DialogFrame::DialogFrame(const DialogTemplate& dialog, const MenuTemplate* menu, CommandFn command,
                         CloseFn close)
    : QDialog(nullptr, FlagsOf(dialog)), command_(std::move(command)), close_(std::move(close)) {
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
            connect(action, &QAction::triggered, this, [this, command] { command_(command, 0); });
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
    for (const ControlTemplate& row : dialog.controls) {
        const int id = row.id;
        auto control = CreateControl(row, client, [this, id](int code) { command_(id, code); });
        QWidget* widget = WidgetOf(control.get());
        if (!widget) continue;
        widget->setGeometry(units.ToPixels(row.x, row.y, row.cx, row.cy));
        widget->setFocusPolicy(FocusPolicyOf(row));
        widget->setEnabled(!(row.style & WS_DISABLED));
        if (!(row.style & WS_VISIBLE)) widget->setVisible(false);
        if (row.kind == ControlKind::GroupBox) frames.push_back(widget);
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
        controls_.push_back(Entry{std::move(control), (row.style & WS_TABSTOP) != 0});
    }
    // Frames lie beneath the controls they surround.
    for (QWidget* frame : frames) frame->lower();
}

Window* DialogFrame::control(int id) const {
    for (const Entry& entry : controls_)
        if (entry.control->GetDlgCtrlID() == id) return entry.control.get();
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
            command_(IDOK, BN_CLICKED);
        break;
    }
    case Qt::Key_Escape:
        command_(IDCANCEL, BN_CLICKED);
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
