// The main window's messages, questions and clipboard: the platform's own boxes, owned by this
// window (it is their owner while it exists, see platform/qt/box_owner_qt.h), and the
// platform's clipboard.

#include "ui/qt/main_window_qt.h"

#include "platform/clipboard.h"
#include "platform/message_box.h"

namespace ui::qt {

void MainWindowQt::ShowMessage(const std::string& text, MessageKind kind) {
    platform::ShowMessageBox(text, kind == MessageKind::Warning ? platform::MessageIcon::Warning
                                                                : platform::MessageIcon::None);
}

Answer MainWindowQt::AskYesNo(const std::string& question) {
    return platform::AskQuestion(question) == platform::Answer::Yes ? Answer::Yes : Answer::No;
}

void MainWindowQt::CopyToClipboard(const std::string& text) { platform::CopyTextToClipboard(text); }

}  // namespace ui::qt
