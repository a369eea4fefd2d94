#pragma once
// What every control of the Qt backend shares: its id and the window operations that only
// touch its widget. The widget belongs to the dialog's widget tree; the control object must
// be destroyed before that tree.

#include "platform/qt/qt_control.h"
#include "platform/window.h"

#include <QWidget>

namespace platform::qt {

template <class Interface>
class ControlBase : public Interface, public QtControl {
public:
    ControlBase(int id, QWidget* widget) : id_(id), widget_(widget) {}

    int Id() const override { return id_; }
    void Enable(bool enable) override { widget_->setEnabled(enable); }
    bool IsEnabled() const override { return widget_->isEnabled(); }
    bool IsVisible() const override { return widget_->isVisible(); }
    QWidget* widget() const override { return widget_; }

private:
    int id_;
    QWidget* widget_;
};

}  // namespace platform::qt
