#pragma once
// A window built from its layout (ui/window_layout.h): caption, the dialog font, its size in
// dialog units (fixed, or the smallest when it is resizable, each control then following the
// right and bottom edges as its layout says), the menu bar, and one widget per control at its
// place, in the layout's tab order, fields named for screen readers by their labels. The menu
// bar holds the layout's items with their shortcuts; the RememberBoards item is checkable and
// the UserActions item an empty place holder for the subclass to fill. It turns the keyboard and the
// close box into calls its subclass answers: Enter clicks the button that has the focus or
// calls enterPressed, Escape calls escapePressed, the close box calls closeAsked and leaves
// the window open. Alt alone or F10 opens the menu bar; Shift+F10 asks the focused control
// for its context menu, as the Menu key does.

#include "ui/window_layout.h"

#include <QDialog>
#include <QList>
#include <QRect>

#include <vector>

class QAction;
class QMenuBar;

namespace ui::qt {

class LayoutWindow : public QDialog {
public:
    explicit LayoutWindow(const WindowLayout& layout);

    // The widget of the first control with the part; null when there is none.
    QWidget* control(ControlPart part) const;
    // Focuses the layout's initial control, or else the first tab stop shown and enabled.
    void focusInitialControl();
    // The menu bar's items for the command, in menu order.
    QList<QAction*> menuActions(MenuCommand command) const;

protected:
    virtual void enterPressed() = 0;
    virtual void escapePressed() = 0;
    virtual void closeAsked() = 0;
    virtual void menuChosen(MenuCommand /*command*/) {}

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int buildMenuBar(const std::vector<MenuLayout>& menus, int width);  // returns its height
    void buildControls(const WindowLayout& layout, QWidget* client);
    void openMenuBar();
    // Places the controls for the window's size, from their places at the layout's size.
    void placeControls();

    const WindowLayout& layout_;
    std::vector<QWidget*> controls_;  // one per layout control, in its order
    std::vector<QRect> places_;       // their places at the layout's size, in pixels
    QSize layoutSize_;                // the client area's size at the layout's size
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::pair<MenuCommand, QAction*>> menuActions_;
    bool altAlone_ = false;  // Alt is down and no other key came since
};

}  // namespace ui::qt
