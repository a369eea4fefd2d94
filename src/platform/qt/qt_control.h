#pragma once
// The Qt side of a control: every control the Qt backend makes is also a QtControl, so the
// framework (and tests) can reach its widget.

#include "platform/dialog_template.h"
#include "platform/window.h"
#include "platform/window_styles.h"

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class Dialog;
}

namespace platform::qt {

class QtControl {
public:
    virtual ~QtControl() = default;
    virtual QWidget* widget() const = 0;
};

// Receives a control's notifications.
using NotifyFn = std::function<void(Notification code)>;

// The list box of a template row; notify(SelectionChanged) runs for each selection change the
// user makes (never for Clear or insertions).
std::unique_ptr<ListBox> CreateListBox(const ControlTemplate& row, QWidget* parent,
                                       NotifyFn notify);

// The widget behind a control, or null when it is not a Qt control.
QWidget* WidgetOf(const Window* control);
// The top-level widget of a created dialog, or null before Create.
QWidget* DialogWidget(const Dialog& dialog);

}  // namespace platform::qt
