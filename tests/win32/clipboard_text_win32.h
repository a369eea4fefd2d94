#pragma once
// The text on the Windows clipboard, as the tests read it back: "<not opened>" when the
// clipboard cannot be opened, "<none>" when it holds no text.

#include <windows.h>

#include <string>

inline std::string ClipboardText() {
    if (!OpenClipboard(nullptr)) return "<not opened>";
    std::string text = "<none>";
    if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}
