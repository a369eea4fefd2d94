/*
 * Holds the message boxes' owner in one QPointer, which becomes null when that window is
 * destroyed.
 */
#include "platform/qt/box_owner_qt.h"

#include <QPointer>
#include <QWidget>

namespace platform::qt {

namespace {
QPointer<QWidget>& Owner() {
    static QPointer<QWidget> owner;
    return owner;
}
}  // namespace

void SetBoxOwner(QWidget* window) { Owner() = window; }

QWidget* BoxOwner() { return Owner().data(); }

}  // namespace platform::qt
