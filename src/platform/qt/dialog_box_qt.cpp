// Procedure-driven dialogs. The window has no owner and no modality: a local event loop runs
// until the procedure ends it, and every other window of the program keeps taking input.

#include "platform/dialog_box.h"

#include "platform/application.h"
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
    return QString::fromLocal8Bit(control->GetWindowText());
}

void ReturnFocusToMainWindow() {
    // Under X without a window manager the focus would otherwise fall to the root window.
    Dialog* main = MainWindow();
    QWidget* widget = main ? qt::DialogWidget(*main) : nullptr;
    if (widget && widget->isVisible()) widget->activateWindow();
}

class ProcedureDialog final : public DialogWindow {
public:
    void SetDlgItemText(int id, const std::string& text) override {
        if (Window* control = Control(id)) control->SetWindowText(text);
    }

    int GetDlgItemTextW(int id, char16_t* buffer, int capacity) const override {
        if (!buffer || capacity <= 0) return 0;
        const QString text = WideText(Control(id));
        const int count = std::min<int>(static_cast<int>(text.size()), capacity - 1);
        std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), count, buffer);
        buffer[count] = u'\0';
        return count;
    }

    void EndDialog(std::intptr_t result) override {
        ended = true;
        this->result = result;
        // Gone from the screen now, even while a dialog opened from this one keeps its loop
        // (and so DialogBoxParam) from returning.
        if (frame && frame->isVisible()) {
            frame->hide();
            ReturnFocusToMainWindow();
        }
        if (loop) loop->exit();
    }

    Window* Control(int id) const { return frame ? frame->control(id) : nullptr; }

    std::unique_ptr<qt::DialogFrame> frame;
    QEventLoop* loop = nullptr;
    bool ended = false;
    std::intptr_t result = 0;
};

std::intptr_t CommandParam(int id, int code) {
    // The id travels in the low 16 bits (so -1 reads 0xFFFF), the code in the next 16.
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(id) & 0xFFFF) |
                                      (static_cast<std::uint32_t>(code) << 16));
}

}  // namespace

std::intptr_t DialogBoxParam(int templateId, DialogProc proc, std::intptr_t initParam) {
    const DialogTemplate* dialog = FindDialog(templateId);
    if (!dialog || !proc) return -1;
    const MenuTemplate* menu = dialog->menuId ? FindMenu(dialog->menuId) : nullptr;
    if (dialog->menuId && !menu) return -1;

    ProcedureDialog window;
    auto command = [&window, proc](int id, int code) {
        if (!window.ended) proc(window, WM_COMMAND, CommandParam(id, code), 0);
    };
    window.frame = std::make_unique<qt::DialogFrame>(*dialog, menu, command,
                                                     [command] { command(IDCANCEL, BN_CLICKED); });
    const bool focusFirst = proc(window, WM_INITDIALOG, 0, initParam);
    if (!window.ended) {
        window.frame->show();
        if (focusFirst) window.frame->focusFirstTabStop();
        window.frame->activateWindow();
        QEventLoop loop;
        window.loop = &loop;
        loop.exec();
        window.loop = nullptr;
    }
    window.frame.reset();
    ReturnFocusToMainWindow();
    return window.result;
}

}  // namespace platform
