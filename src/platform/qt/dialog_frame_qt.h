#pragma once
// The top-level window built from a dialog template: menu bar, caption, fixed client area,
// and the controls in template order (also the tab order). It turns the keyboard and the
// close box into commands: Enter clicks the push button that has the focus or sends
// kCommandOk, Escape sends kCommandCancel, and the close box calls the close handler while
// the window stays open. A context menu asked for on a control (right click, Menu key, Shift+F10) goes to the
// context-menu handler first. It never ends or closes itself; its owner decides that.

#include "platform/dialog_template.h"
#include "platform/window.h"
#include "platform/window_styles.h"

#include <QDialog>

class QMenuBar;

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::qt {

class DialogFrame final : public QDialog {
public:
    using CommandFn = std::function<void(int id, Notification code)>;
    using CloseFn = std::function<void()>;
    // The control's id and the point on the screen; true when it showed a menu of its own.
    using ContextMenuFn = std::function<bool(int id, QPoint at)>;

    // Built hidden. menu and contextMenu may be null.
    DialogFrame(const DialogTemplate& dialog, const MenuTemplate* menu, CommandFn command, CloseFn close,
                ContextMenuFn contextMenu = nullptr);
    ~DialogFrame() override;

    // The first control with the id in template order; null when there is none.
    Window* control(int id) const;
    // Focuses the first tab-stop control that is visible and enabled.
    void focusFirstTabStop();
    // Pops up the items at the point and returns; a chosen item is sent as (its command, Clicked).
    void popupMenu(const MenuPopupTemplate& popup, QPoint at);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        std::unique_ptr<Window> control;
        bool tabStop;
    };

    int buildMenu(const MenuTemplate& menu, int width);  // returns its height
    void openMenuBar();
    void buildControls(const DialogTemplate& dialog, QWidget* client);
    // The id of the control the widget is, or is inside of; nothing for other widgets.
    std::optional<int> controlIdOf(const QWidget* widget) const;

    CommandFn command_;
    CloseFn close_;
    ContextMenuFn contextMenu_;
    std::vector<Entry> controls_;  // template order
    QMenuBar* menuBar_ = nullptr;
    bool altAlone_ = false;  // Alt is down and no other key came since
};

}  // namespace platform::qt
