// Copying puts the text on the system's clipboard, where another program reads it as CF_TEXT.

#include "platform/clipboard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::string ClipboardText() {
    if (!OpenClipboard(nullptr)) return "<not opened>";
    std::string text = "<none>";
    if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

TEST(Clipboard, CopiedTextReplacesWhatWasThere) {
    for (const std::string text : {"ssh.exe Qel@127.0.0.1", "", "telnet.exe 127.0.0.1"}) {
        platform::CopyTextToClipboard(text);
        EXPECT_EQ(ClipboardText(), text);
    }
}

}  // namespace
