// Dialogs over a modeless window of the dialog manager, with a message loop of their own:
// End hides the window at once, and the loop returns once the command that ended it (and any
// loop nested in it) has returned.

#include "platform/dialog.h"

#include "platform/error_codes.h"
#include "platform/resources.h"
#include "platform/win32/dialog_frame_win32.h"
#include "platform/win32/locale_text_win32.h"

#include <map>

namespace platform {

namespace {
std::map<const Dialog*, HWND>& Handles() {
    static std::map<const Dialog*, HWND> handles;
    return handles;
}
}  // namespace

struct Dialog::Impl {
    int templateId;
    std::unique_ptr<win32::DialogFrame> frame;
    bool ended = false;
    int result = 0;
};

Dialog::Dialog(int templateId) : impl_(std::make_unique<Impl>()) { impl_->templateId = templateId; }

Dialog::~Dialog() { Handles().erase(this); }

Status Dialog::Create() {
    if (impl_->frame) return {};
    const std::optional<DialogResources> found = FindDialogResources(impl_->templateId);
    if (!found) return Error{errors::kNotFound};

    impl_->ended = false;
    impl_->result = 0;
    bool focusFirst = false;
    win32::FrameCalls calls;
    calls.init = [this, &focusFirst] {
        Handles()[this] = impl_->frame->Handle();
        focusFirst = OnInit();
        return focusFirst;
    };
    // Commands that arrive after End, before the loop has returned, are dropped.
    calls.command = [this](int id, Notification code) {
        if (!impl_->ended) OnCommand(id, code);
    };
    calls.close = [this] { Close(); };
    calls.contextMenu = [this](int id, ScreenPoint at) { return !impl_->ended && OnContextMenu(id, at); };
    impl_->frame = std::make_unique<win32::DialogFrame>(*found->dialog, found->menu, std::move(calls));
    if (!impl_->frame->CreateModeless()) {
        const DWORD code = GetLastError();
        impl_->frame.reset();
        return Error{code ? static_cast<int>(code) : errors::kNotFound};
    }
    if (!impl_->ended) impl_->frame->Show(focusFirst);  // ended during initialisation: never shown
    return {};
}

Result<int> Dialog::RunModal() {
    if (impl_->frame && impl_->ended) {  // a new run builds a new window
        Handles().erase(this);
        impl_->frame.reset();
    }
    if (const Status created = Create(); !created.ok()) return Error{created.error()};
    MSG message;
    while (!impl_->ended) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {  // the program is quitting: the loops outside must see it too
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        HWND window = impl_->frame->Handle();
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    impl_->frame->Hide();
    return impl_->result;
}

void Dialog::End(int result) {
    impl_->ended = true;
    impl_->result = result;
    if (impl_->frame) impl_->frame->Hide();
}

bool Dialog::IsEnded() const { return impl_->ended; }

void Dialog::Close() {
    if (!impl_->ended) OnClose();
}

int Dialog::EndResult() const { return impl_->result; }

Window* Dialog::ControlById(int id) const { return impl_->frame ? impl_->frame->Control(id) : nullptr; }

void Dialog::SetText(const std::string& text) {
    if (impl_->frame) SetWindowTextW(impl_->frame->Handle(), win32::Wide(text).c_str());
}

std::string Dialog::Text() const {
    if (!impl_->frame) return {};
    HWND window = impl_->frame->Handle();
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return win32::Narrow(text);
}

void Dialog::SetIcon(int iconId, bool big) {
    // The icon group is the executable's own icon resource under the same number.
    if (!impl_->frame || !FindIcon(iconId)) return;
    const int size = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size,
                             LR_DEFAULTCOLOR | LR_SHARED);
    if (icon)
        SendMessageW(impl_->frame->Handle(), WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                     reinterpret_cast<LPARAM>(icon));
}

bool Dialog::ShowPopupMenu(int menuId, ScreenPoint at) {
    const MenuTemplate* menu = FindMenu(menuId);
    if (!menu || menu->popups.empty() || !impl_->frame) return false;
    impl_->frame->PopupMenu(menu->popups.front(), at);
    return true;
}

namespace win32 {

HWND DialogHandle(const Dialog& dialog) {
    auto it = Handles().find(&dialog);
    return it == Handles().end() ? nullptr : it->second;
}

}  // namespace win32

}  // namespace platform
