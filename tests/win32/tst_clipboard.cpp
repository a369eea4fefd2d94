// Copying puts the text on the system's clipboard, where another program reads it as CF_TEXT.

#include "platform/clipboard.h"
#include "clipboard_text_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

TEST(Clipboard, CopiedTextReplacesWhatWasThere) {
    for (const std::string text : {"ssh.exe Qel@127.0.0.1", "", "telnet.exe 127.0.0.1"}) {
        platform::CopyTextToClipboard(text);
        EXPECT_EQ(ClipboardText(), text);
    }
}

}  // namespace
