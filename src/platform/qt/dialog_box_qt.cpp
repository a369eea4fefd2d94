// Handler-driven dialogs. The window has no owner and no modality: a local event loop runs
// until the handler ends it, and every other window of the program keeps taking input.

#include "platform/dialog_box.h"

#include "platform/application.h"
#include "platform/error_codes.h"
#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/qt/dialog_frame_qt.h"
#include "platform/qt/qt_control.h"
#include "platform/resources.h"
#include "platform/window_styles.h"

#include <QEventLoop>
#include <QLineEdit>

#include <algorithm>

namespace platform {

namespace {

// An edit field's own UTF-16 text; other controls' through their 8-bit text.
QString WideText(const Window* control) {
    if (!control) return QString();
    if (auto* edit = qobject_cast<QLineEdit*>(qt::WidgetOf(control))) return edit->text();
    return QString::fromLocal8Bit(control->Text());
}

void ReturnFocusToMainDialog() {
    // Under X without a window manager the focus would otherwise fall to the root window.
    Dialog* main = MainDialog();
    QWidget* widget = main ? qt::DialogWidget(*main) : nullptr;
    if (widget && widget->isVisible()) widget->activateWindow();
}

class HandledDialog final : public DialogWindow {
public:
    void SetItemText(int id, const std::string& text) override {
        if (Window* control = Control(id)) control->SetText(text);
    }

    int CopyItemText(int id, char16_t* buffer, int capacity) const override {
        if (!buffer || capacity <= 0) return 0;
        const QString text = WideText(Control(id));
        const int count = std::min<int>(static_cast<int>(text.size()), capacity - 1);
        std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), count, buffer);
        buffer[count] = u'\0';
        return count;
    }

    void End(std::intptr_t value) override {
        ended = true;
        result = value;
        // Gone from the screen now, even while a dialog opened from this one keeps its loop
        // (and so RunDialog) from returning.
        if (frame && frame->isVisible()) {
            frame->hide();
            ReturnFocusToMainDialog();
        }
        if (loop) loop->exit();
    }

    Window* Control(int id) const { return frame ? frame->control(id) : nullptr; }

    std::unique_ptr<qt::DialogFrame> frame;
    QEventLoop* loop = nullptr;
    bool ended = false;
    std::intptr_t result = 0;
};

}  // namespace

Result<std::intptr_t> RunDialog(int templateId, DialogHandler& handler) {
    const std::optional<DialogResources> found = FindDialogResources(templateId);
    if (!found) return Error{errors::kNotFound};
    if (IsEnding()) return Error{errors::kCancelled};

    HandledDialog window;
    auto command = [&window, &handler](int id, Notification code) {
        if (!window.ended) handler.OnCommand(window, id, code);
    };
    window.frame = std::make_unique<qt::DialogFrame>(
        *found->dialog, found->menu, command, [command] { command(kCommandCancel, Notification::Clicked); });
    const bool focusFirst = handler.OnInit(window);
    if (!window.ended) {
        window.frame->show();
        if (focusFirst) window.frame->focusFirstTabStop();
        window.frame->activateWindow();
        QEventLoop loop;
        window.loop = &loop;
        // The program's end closes the dialog without a word to its handler: what was typed
        // there is dropped, as after Cancel.
        const OpenLoop open([&window] { window.End(kCommandCancel); });
        loop.exec();
        window.loop = nullptr;
    }
    window.frame.reset();
    ReturnFocusToMainDialog();
    return window.result;
}

}  // namespace platform
