#pragma once
// Making the control of one template row. The caller places it (dialog units are the
// dialog's business) and sets its tab order; this only gives it its kind, text and styles.

#include "platform/dialog_template.h"
#include "platform/qt/qt_control.h"
#include "platform/window.h"

#include <memory>

class QWidget;

namespace platform::qt {

// Any kind of row; notify receives the control's notification codes.
std::unique_ptr<Window> CreateControl(const ControlTemplate& row, QWidget* parent, NotifyFn notify);

std::unique_ptr<IpAddressControl> CreateIpAddressControl(const ControlTemplate& row, QWidget* parent);

}  // namespace platform::qt
