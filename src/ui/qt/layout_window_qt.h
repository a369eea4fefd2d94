#pragma once
// A window built from its layout (ui/window_layout.h): caption, the dialog font, fixed size
// in dialog units, the menu bar, and one widget per control at its place, in the layout's
// tab order, fields named for screen readers by their labels. It turns the keyboard and the
// close box into calls its subclass answers: Enter clicks the button that has the focus or
// calls enterPressed, Escape calls escapePressed, the close box calls closeAsked and leaves
// the window open. Alt alone or F10 opens the menu bar; Shift+F10 asks the focused control
// for its context menu, as the Menu key does.

#include "ui/window_layout.h"

#include <QDialog>

#include <vector>

class QMenuBar;

namespace ui::qt {

class LayoutWindow : public QDialog {
public:
    explicit LayoutWindow(const WindowLayout& layout);

    // The widget of the first control with the part; null when there is none.
    QWidget* control(ControlPart part) const;
    // Focuses the first tab stop that is shown and enabled.
    void focusFirstTabStop();

protected:
    virtual void enterPressed() = 0;
    virtual void escapePressed() = 0;
    virtual void closeAsked() = 0;
    virtual void menuChosen(MenuCommand /*command*/) {}

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int buildMenuBar(const std::vector<MenuLayout>& menus, int width);  // returns its height
    void buildControls(const WindowLayout& layout, QWidget* client);
    void openMenuBar();

    const WindowLayout& layout_;
    std::vector<QWidget*> controls_;  // one per layout control, in its order
    QMenuBar* menuBar_ = nullptr;
    bool altAlone_ = false;  // Alt is down and no other key came since
};

}  // namespace ui::qt
