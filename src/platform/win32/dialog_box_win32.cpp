// Handler-driven dialogs through the dialog manager's own modal loop. No owner window, so
// the program's other windows stay usable while it is open.

#include "platform/dialog_box.h"

#include "platform/error_codes.h"
#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/resources.h"
#include "platform/win32/dialog_frame_win32.h"

#include <algorithm>

namespace platform {

namespace {

class HandledDialog final : public DialogWindow {
public:
    void SetItemText(int id, const std::string& text) override {
        if (Window* control = Control(id)) control->SetText(text);
    }

    int CopyItemText(int id, char16_t* buffer, int capacity) const override {
        if (!buffer || capacity <= 0) return 0;
        HWND window = frame ? GetDlgItem(frame->Handle(), id) : nullptr;
        std::wstring text;
        if (window) {
            text.resize(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
            text.resize(
                static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        }
        const int count = std::min(static_cast<int>(text.size()), capacity - 1);
        std::copy_n(text.begin(), count, buffer);
        buffer[count] = u'\0';
        return count;
    }

    void End(std::intptr_t value) override {
        if (ended) return;
        ended = true;
        result = value;
        // Gone from the screen now, even while a dialog opened from this one keeps the modal
        // loop (and so RunDialog) from returning.
        if (frame) frame->EndModal();
        win32::ReturnFocusToMainDialog();
    }

    Window* Control(int id) const { return frame ? frame->Control(id) : nullptr; }

    std::unique_ptr<win32::DialogFrame> frame;
    bool ended = false;
    std::intptr_t result = 0;
};

}  // namespace

Result<std::intptr_t> RunDialog(int templateId, DialogHandler& handler) {
    const std::optional<DialogResources> found = FindDialogResources(templateId);
    if (!found) return Error{errors::kNotFound};
    if (IsEnding()) return Error{errors::kCancelled};

    HandledDialog window;
    win32::FrameCalls calls;
    calls.init = [&window, &handler] { return handler.OnInit(window); };
    calls.command = [&window, &handler](int id, Notification code) {
        if (!window.ended) handler.OnCommand(window, id, code);
    };
    calls.close = [command = calls.command] { command(kCommandCancel, Notification::Clicked); };
    window.frame = std::make_unique<win32::DialogFrame>(*found->dialog, found->menu, std::move(calls));
    // The program's end closes the dialog without a word to its handler, as after Cancel.
    const OpenLoop open([&window] { window.End(kCommandCancel); });
    window.frame->RunModal();
    window.frame.reset();
    win32::ReturnFocusToMainDialog();
    return window.result;
}

}  // namespace platform
