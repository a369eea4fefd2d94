#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void CopyTextToClipboard(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString value = QString::fromLocal8Bit(text);
    clipboard->setText(value, QClipboard::Clipboard);
    // Terminals paste the selection with a middle click; give them the same text.
    if (clipboard->supportsSelection()) clipboard->setText(value, QClipboard::Selection);
}

}  // namespace platform
