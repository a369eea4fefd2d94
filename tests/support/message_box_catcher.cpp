#include "support/message_box_catcher.h"

#include <QApplication>
#include <QPushButton>

MessageBoxCatcher::MessageBoxCatcher() {
    connect(&timer_, &QTimer::timeout, this, &MessageBoxCatcher::poll);
    timer_.start(5);
}

std::vector<QString> MessageBoxCatcher::texts() const {
    std::vector<QString> out;
    for (const auto& m : messages_) out.push_back(m.text);
    return out;
}

void MessageBoxCatcher::poll() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        CaughtMessage m{box->text(), box->windowTitle(), box->icon(),
                        box->parentWidget() != nullptr};
        messages_.push_back(m);
        if (onOpen_) onOpen_(m);
        box->accept();
        box->hide();
    }
}
