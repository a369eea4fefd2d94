#pragma once
// The top-level window built from a dialog template: menu bar, caption, fixed client area,
// and the controls in template order (also the tab order). It turns the keyboard and the
// close box into commands: Enter clicks the push button that has the focus or sends IDOK,
// Escape sends IDCANCEL, and the close box calls the close handler while the window stays
// open. It never ends or closes itself; its owner decides that.

#include "platform/dialog_template.h"
#include "platform/window.h"

#include <QDialog>

class QMenuBar;

#include <functional>
#include <memory>
#include <vector>

namespace platform::qt {

class DialogFrame final : public QDialog {
public:
    using CommandFn = std::function<void(int id, int code)>;
    using CloseFn = std::function<void()>;

    // Built hidden. menu may be null.
    DialogFrame(const DialogTemplate& dialog, const MenuTemplate* menu, CommandFn command, CloseFn close);
    ~DialogFrame() override;

    // The first control with the id in template order; null when there is none.
    Window* control(int id) const;
    // Focuses the first tab-stop control that is visible and enabled.
    void focusFirstTabStop();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Entry {
        std::unique_ptr<Window> control;
        bool tabStop;
    };

    int buildMenu(const MenuTemplate& menu, int width);  // returns its height
    void openMenuBar();
    void buildControls(const DialogTemplate& dialog, QWidget* client);

    CommandFn command_;
    CloseFn close_;
    std::vector<Entry> controls_;  // template order
    QMenuBar* menuBar_ = nullptr;
    bool altAlone_ = false;  // Alt is down and no other key came since
};

}  // namespace platform::qt
