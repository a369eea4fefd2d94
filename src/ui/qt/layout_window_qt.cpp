/*
 * Builds a dialog window from a WindowLayout and keeps it arranged as it is resized. The
 * constructor sets the font first, since every size is measured from it, then makes the menu bar,
 * the client area and the controls. controls_, places_ and layout_.controls run in parallel: one
 * index means the same control in all three. Resizing works out each geometry anew from places_,
 * while keys, menu choices and the close box end in menuChosen, enterPressed, escapePressed and
 * closeAsked.
 */
#include "ui/qt/layout_window_qt.h"

#include "ui/qt/dialog_units_qt.h"
#include "ui/qt/address_field_qt.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/field_label.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace ui::qt {

namespace {

using ui::qt::DialogUnits;

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text); }

Qt::WindowFlags FlagsOf(const WindowLayout& layout) {
    // A window of its own with a task-bar button when it asks for one or can be minimised;
    // maximisable only when resizable.
    const bool ownWindow = layout.taskbarEntry || layout.minimizeBox;
    // CustomizeWindowHint drops the platform's default set of title-bar hints, so only the buttons
    // named here are asked for.
    Qt::WindowFlags flags = (ownWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (layout.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (layout.resizable) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

QLineEdit* CreateTextField(const ControlLayout& control, QWidget* parent) {
    auto* edit = new QLineEdit(FromLocal(control.text), parent);
    edit->setReadOnly(control.readOnly);
    if (control.maxLength > 0) {
        edit->setMaxLength(control.maxLength);  // QLineEdit counts UTF-16 units
        // The limit may cut a character in two; it is then left out whole.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            // With a limit of 5, four letters and an emoji (two units) are cut to 5 units ending
            // in half a pair, and chopped back to 4. setText fires textChanged again, but the text
            // is then under the limit, so it stops there. An empty text never reaches back(),
            // because the limit is above zero.
            if (text.size() == edit->maxLength() && text.back().isHighSurrogate()) edit->setText(text.chopped(1));
        });
    }
    edit->setCursorPosition(0);
    return edit;
}

QPushButton* CreateButton(const ControlLayout& control, QWidget* parent) {
    auto* button = new QPushButton(FromLocal(control.text), parent);
    // Enter is the window's to route; a button only takes it while it has the focus.
    button->setAutoDefault(false);
    // This mark does not route Enter: keyPressEvent clicks the focused button or calls
    // enterPressed, and never hands the key to QDialog.
    button->setDefault(control.defaultButton);
    return button;
}

QLabel* CreateLabel(const ControlLayout& control, QWidget* parent) {
    auto* label = new QLabel(FromLocal(control.text), parent);
    // Without this QLabel guesses the format, and text that looks like markup would be rendered
    // instead of shown as it stands.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label may take two lines; the status line keeps to one.
    label->setWordWrap(control.kind == ControlKind::Label);
    return label;
}

QGroupBox* CreateGroupBox(const ControlLayout& control, QWidget* parent) {
    auto* box = new QGroupBox(FromLocal(control.text), parent);
    // A frame drawn around other controls: clicks inside it belong to them.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

QWidget* CreateControl(const ControlLayout& control, QWidget* parent) {
    // A new kind needs its case here: buildControls uses the widget it gets without a null check.
    switch (control.kind) {
    case ControlKind::List: return new BoardList(parent);
    case ControlKind::AddressField: return new AddressField(parent);
    case ControlKind::TextField: return CreateTextField(control, parent);
    case ControlKind::Button: return CreateButton(control, parent);
    case ControlKind::Label:
    case ControlKind::StatusLine: return CreateLabel(control, parent);
    case ControlKind::GroupBox: return CreateGroupBox(control, parent);
    }
    return nullptr;
}

Qt::FocusPolicy FocusPolicyOf(const ControlLayout& control) {
    switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::GroupBox:
    case ControlKind::StatusLine: return Qt::NoFocus;
    // A control outside the Tab order can still take the focus by a click.
    default: return control.tabStop ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

// The control and every inner widget that can hold its focus (the four fields of the
// address, say): a screen reader announces whichever has the focus.
void SetAccessibleName(QWidget* widget, const QString& name) {
    if (widget->accessibleName().isEmpty()) widget->setAccessibleName(name);
    for (QWidget* inner : widget->findChildren<QWidget*>())
        if (inner->focusPolicy() != Qt::NoFocus && inner->accessibleName().isEmpty()) inner->setAccessibleName(name);
}

// Both lists must be complete and in the same order, since a label may stand after its field in
// the layout. A QLabel also gets the field as its buddy, so its mnemonic moves the focus there; a
// group box only lends its text as the name.
void NameFieldsByTheirLabels(const WindowLayout& layout, const std::vector<QWidget*>& widgets) {
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const std::optional<std::size_t> label = LabelOf(layout, i);
        if (!label) continue;
        SetAccessibleName(widgets[i], FromLocal(NameOfLabel(layout.controls[*label].text)));
        if (auto* labelWidget = qobject_cast<QLabel*>(widgets[*label])) labelWidget->setBuddy(widgets[i]);
    }
}

}  // namespace

LayoutWindow::LayoutWindow(const WindowLayout& layout) : QDialog(nullptr, FlagsOf(layout)), layout_(layout) {
    setWindowTitle(FromLocal(layout.caption));
    setFont(DialogFont(layout.fontPoints));
    setSizeGripEnabled(false);

    // Units are taken after setFont, so they match the font the controls inherit. With baseX 7 and
    // baseY 15, a frame of 200 by 100 units becomes 350 by 187 pixels, the division dropping the
    // fraction.
    const DialogUnits units = DialogUnits::Of(font());
    const int width = units.ToPixelsX(layout.frame.width);
    const int height = units.ToPixelsY(layout.frame.height);
    const int menuHeight = layout.menuBar.empty() ? 0 : buildMenuBar(layout.menuBar, width);
    client_ = new QWidget(this);
    client_->setGeometry(0, menuHeight, width, height);
    layoutSize_ = QSize(width, height);
    buildControls(layout, client_);
    // The menu bar's height comes on top of the frame's, so the client area keeps the full size of
    // the layout.
    if (layout.resizable) {
        setMinimumSize(width, menuHeight + height);
        resize(width, menuHeight + height);
    } else {
        setFixedSize(width, menuHeight + height);
    }
}

int LayoutWindow::buildMenuBar(const std::vector<MenuLayout>& menus, int width) {
    menuBar_ = new QMenuBar(this);
    for (const MenuLayout& menu : menus) {
        QMenu* popup = menuBar_->addMenu(FromLocal(menu.title));
        for (const MenuItemLayout& item : menu.items) {
            if (item.command == MenuCommand::Separator) {
                popup->addSeparator();
                continue;
            }
            // Copied so that the action's handler holds the command itself and not a reference
            // into the layout.
            const MenuCommand command = item.command;
            QAction* action = popup->addAction(FromLocal(item.text));
            if (!item.shortcut.empty()) action->setShortcut(QKeySequence(FromLocal(item.shortcut)));
            action->setCheckable(command == MenuCommand::RememberBoards);
            connect(action, &QAction::triggered, this, [this, command] { menuChosen(command); });
            menuActions_.emplace_back(command, action);
        }
    }
    // Asked only now that the menus are in, because the hint depends on the entries. The
    // constructor places the client area below this height.
    const int height = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width, height);
    return height;
}

void LayoutWindow::buildControls(const WindowLayout& layout, QWidget* client) {
    const DialogUnits units = DialogUnits::Of(font());
    QWidget* previous = nullptr;
    for (const ControlLayout& control : layout.controls) {
        QWidget* widget = CreateControl(control, client);
        const DialogRect& r = control.rect;
        // Kept as the unstretched place of the control; placeControls starts from it at every
        // resize.
        places_.push_back(units.ToPixels(r.x, r.y, r.width, r.height));
        widget->setGeometry(places_.back());
        widget->setFocusPolicy(FocusPolicyOf(control));
        if (!control.shown) widget->setVisible(false);
        // Linking each widget to the one before makes Tab follow the order of the layout; those
        // with NoFocus are passed over.
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
        controls_.push_back(widget);
    }
    // Frames lie beneath the controls they surround.
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (layout.controls[i].kind == ControlKind::GroupBox) controls_[i]->lower();
    NameFieldsByTheirLabels(layout, controls_);
}

// The first control with this part, or null when the layout has none, so callers must check.
QWidget* LayoutWindow::control(ControlPart part) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (layout_.controls[i].part == part) return controls_[i];
    return nullptr;
}

// A command may stand in several menus, hence a list; it is empty when no menu has the command.
QList<QAction*> LayoutWindow::menuActions(MenuCommand command) const {
    QList<QAction*> actions;
    for (const auto& [c, action] : menuActions_)
        if (c == command) actions << action;
    return actions;
}

void LayoutWindow::focusInitialControl() {
    // The test for None is needed besides the null check: a control whose own part is None would
    // otherwise be found and take the focus.
    if (QWidget* initial = control(layout_.initialFocus); initial && layout_.initialFocus != ControlPart::None) {
        initial->setFocus(Qt::TabFocusReason);
        return;
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        QWidget* widget = controls_[i];
        // isHidden, not isVisible: before the window is shown no child is visible yet, while
        // isHidden is true only for those hidden on their own account.
        if (layout_.controls[i].tabStop && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void LayoutWindow::openMenuBar() {
    // Also keeps first() from being called on an empty list.
    if (!menuBar_ || menuBar_->actions().isEmpty()) return;
    menuBar_->setActiveAction(menuBar_->actions().first());
}

void LayoutWindow::keyReleaseEvent(QKeyEvent* event) {
    // Alt pressed and released alone opens the menu, as F10 does: not every menu carries a
    // mnemonic, and this keeps every command reachable from the keyboard.
    if (event->key() == Qt::Key_Alt && altAlone_ && !event->isAutoRepeat()) openMenuBar();
    altAlone_ = false;
    event->ignore();
}

void LayoutWindow::keyPressEvent(QKeyEvent* event) {
    // Each key press that arrives here sets this anew, so Alt, then another key, then the release
    // of Alt leaves it false and the menu stays shut.
    altAlone_ = event->key() == Qt::Key_Alt;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        openMenuBar();
        return;
    }
    // Shift+F10 is the Menu key's twin: a context menu for the control that has the focus.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == this) {
            // The event carries the centre of the control both in its own and in screen
            // coordinates, as there is no mouse position to go by. sendEvent delivers it before
            // returning, so it can live on the stack.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, focus->rect().center(),
                                      focus->mapToGlobal(focus->rect().center()));
            QApplication::sendEvent(focus, &request);
        }
        return;
    }
    // Enter on the keypad carries KeypadModifier and must pass; with Ctrl, Alt or Meta held the
    // key is left to others.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A focused button of this window takes Enter as a click; otherwise the window's own
        // enterPressed decides.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button && button->window() == this && button->isEnabled())
            button->click();
        else
            enterPressed();
        break;
    }
    case Qt::Key_Escape: escapePressed(); break;
    default: event->ignore(); break;
    }
}

void LayoutWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeControls();
}

void LayoutWindow::placeControls() {
    // Until the constructor has made the client area there is nothing to place.
    if (!client_) return;
    const int menuHeight = menuBar_ ? menuBar_->height() : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuHeight);
    client_->setGeometry(0, menuHeight, width(), height() - menuHeight);
    // Never smaller than the layout: the window's minimum keeps it so, the offscreen one too.
    const int dx = std::max(0, client_->width() - layoutSize_.width());
    const int dy = std::max(0, client_->height() - layoutSize_.height());
    // For a layout 350 wide in a client area of 400, dx is 50: a control at 300 that moves goes to
    // 350, one 200 wide that grows becomes 250. Starting from the stored place each time means
    // that shrinking the window brings back the old geometry without drift.
    const auto follow = [](Follow how, int start, int length, int by) {
        switch (how) {
        case Follow::Stay: return std::pair{start, length};
        case Follow::Move: return std::pair{start + by, length};
        case Follow::Grow: return std::pair{start, length + by};
        }
        return std::pair{start, length};
    };
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const QRect& place = places_[i];
        const ControlLayout& control = layout_.controls[i];
        const auto [x, w] = follow(control.horizontal, place.x(), place.width(), dx);
        const auto [y, h] = follow(control.vertical, place.y(), place.height(), dy);
        controls_[i]->setGeometry(x, y, w, h);
    }
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
    // The close box asks; only the window's owner decides that it closes.
    event->ignore();
    // The ignored event leaves the window open, so whoever handles this must close it by other
    // means than close(), which would only ask again.
    closeAsked();
}

}  // namespace ui::qt
