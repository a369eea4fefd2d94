// A Win32 message box is a dialog of the system's class with its text in the static control
// 0xFFFF. A thread timer finds it: the box's own modal loop dispatches the timer too.

#include "support/message_box_catcher.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr int kMessageTextId = 0xFFFF;
constexpr int kIconIds[] = {0x0014, 0x0440};  // the icon's static control, by system

thread_local MessageBoxCatcher* activeCatcher = nullptr;

// In the same 8-bit encoding as the text the box was given.
std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

bool ShowsIcon(HWND box) {
    for (int id : kIconIds) {
        HWND icon = GetDlgItem(box, id);
        if (icon != nullptr && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}

bool IsMessageBox(HWND window) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return std::string(className) == "#32770" && IsWindowVisible(window) &&
           GetDlgItem(window, kMessageTextId) != nullptr;
}

BOOL CALLBACK CollectBox(HWND window, LPARAM boxes) {
    if (IsMessageBox(window)) reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
    return TRUE;
}

void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
    if (activeCatcher == nullptr) return;
    std::vector<HWND> boxes;
    EnumThreadWindows(GetCurrentThreadId(), CollectBox, reinterpret_cast<LPARAM>(&boxes));
    for (HWND box : boxes) {
        const bool question = GetDlgItem(box, IDYES) != nullptr;
        activeCatcher->caught({WindowText(GetDlgItem(box, kMessageTextId)), WindowText(box),
                               ShowsIcon(box) ? platform::MessageIcon::Warning
                                              : platform::MessageIcon::None,
                               GetWindow(box, GW_OWNER) != nullptr, question});
        int button = IDOK;
        if (question) button = activeCatcher->answer() == platform::Answer::Yes ? IDYES : IDNO;
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    }
}

}  // namespace

class MessageBoxCatcher::Watch {
public:
    explicit Watch(MessageBoxCatcher& catcher) : timer_(SetTimer(nullptr, 0, 5, Poll)) {
        activeCatcher = &catcher;
    }
    ~Watch() {
        KillTimer(nullptr, timer_);
        activeCatcher = nullptr;
    }

private:
    UINT_PTR timer_;
};

MessageBoxCatcher::MessageBoxCatcher() : watch_(std::make_unique<Watch>(*this)) {}
MessageBoxCatcher::~MessageBoxCatcher() = default;
