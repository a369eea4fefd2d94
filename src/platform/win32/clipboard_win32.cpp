#include "platform/clipboard.h"

#include "platform/win32/hidden_window_win32.h"

#include <cstring>

namespace platform {

namespace {

// The clipboard needs an owner window: opened with none, SetClipboardData fails.
HWND ClipboardOwner() {
    static HiddenWindow owner([](UINT, WPARAM, LPARAM) {});
    return owner.handle();
}

}  // namespace

void CopyTextToClipboard(const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (memory == nullptr) return;
    void* bytes = GlobalLock(memory);
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (!OpenClipboard(ClipboardOwner())) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // The system owns the memory once it took it.
    if (SetClipboardData(CF_TEXT, memory) == nullptr) GlobalFree(memory);
    CloseClipboard();
}

}  // namespace platform
