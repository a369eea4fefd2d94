// The main window's messages, questions and clipboard: the platform's own boxes, which take
// this window as their owner while it shows (platform/win32/main_window_handle_win32.h), and
// the platform's clipboard.

#include "ui/win32/main_window_win32.h"

#include "platform/clipboard.h"
#include "platform/message_box.h"

namespace ui::win32 {

void MainWindow::ShowMessage(const std::string& text, ui::MessageKind kind) {
    platform::ShowMessageBox(text, kind == ui::MessageKind::Warning ? platform::MessageIcon::Warning
                                                                    : platform::MessageIcon::None);
}

ui::Answer MainWindow::AskYesNo(const std::string& question) {
    return platform::AskQuestion(question) == platform::Answer::Yes ? ui::Answer::Yes : ui::Answer::No;
}

void MainWindow::CopyToClipboard(const std::string& text) { platform::CopyTextToClipboard(text); }

}  // namespace ui::win32
