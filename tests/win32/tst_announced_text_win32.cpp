// Announced texts on Windows, where the program's 8-bit encoding is the ANSI code page: a text
// that is valid UTF-8 is shown as UTF-8, other bytes in the code page as before, and the
// filter finds a board by the text the user sees, typed in the window.

#include "discovery/board_filter.h"
#include "discovery/visible_text.h"
#include "platform/text_conversion.h"
#include "ui/win32/window_text_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The code page's bytes of a wide text, as the window hands typed text over.
std::string Typed(const std::wstring& text) {
    return platform::ToLocal8Bit(std::u16string(text.begin(), text.end()));
}

discovery::DeviceRecord Board(const std::string& name) {
    discovery::DeviceRecord record{};
    std::memcpy(record.deviceName, name.data(), name.size());
    std::memcpy(record.ident, "rig7", 4);
    return record;
}

// The cases need a code page with the German letters; Wine's and Western Windows' is 1252.
class AnnouncedText : public testing::Test {
protected:
    void SetUp() override {
        if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    }
};

struct ShownCase {
    const char* name;
    std::string announced;
    std::wstring shown;
};

const ShownCase kShown[] = {
    {"utf8_letters", "Pr\xC3\xBC" "fstand S\xC3\xBC" "d", L"Pr\u00FCfstand S\u00FCd"},
    {"code_page_bytes", "Pr\xFC" "fstand S\xFC" "d", L"Pr\u00FCfstand S\u00FCd"},
    {"utf8_with_override", "\xE2\x80\xAE" "1ved \xC3\xA4", L"\\u202E1ved \u00E4"},
    // One byte that is no UTF-8 makes the whole text the code page's.
    {"mixed_is_code_page", "\xC3\xBC\xFC", L"\u00C3\u00BC\u00FC"},
    {"ascii", "dev1", L"dev1"},
};

TEST_F(AnnouncedText, ShowsUtf8AsUtf8AndOtherBytesInTheCodePage) {
    for (const ShownCase& c : kShown) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::win32::WideText(discovery::VisibleText(c.announced)), c.shown);
    }
}

TEST_F(AnnouncedText, FilterFindsWhatIsShown) {
    const struct {
        const char* name;
        std::string announced;
        std::wstring typed;
        bool found;
    } cases[] = {
        {"utf8_board", "Pr\xC3\xBC" "fstand S\xC3\xBC" "d", L"Pr\u00FCf", true},
        {"utf8_board_other_case", "Pr\xC3\xBC" "fstand S\xC3\xBC" "d", L"PR\u00FCF", true},
        {"code_page_board", "Pr\xFC" "fstand S\xFC" "d", L"s\u00FCd", true},
        {"other_letter", "Pr\xC3\xBC" "fstand", L"Pr\u00F6f", false},
        {"ascii_part", "Pr\xC3\xBC" "fstand", L"fstand", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Typed(c.typed);
        const discovery::BoardFilter filter(text, discovery::Utf8FromLocal8Bit(text));
        EXPECT_EQ(filter.Matches(Board(c.announced)), c.found);
    }
}

// What an own action gets for {name}: the text as shown, in the code page the command line is
// made from.
TEST_F(AnnouncedText, PlainTextIsTheCodePagesText) {
    EXPECT_EQ(discovery::PlainText("S\xC3\xBC" "d"), std::optional<std::string>("S\xFC" "d"));
    EXPECT_EQ(discovery::PlainText("S\xFC" "d"), std::optional<std::string>("S\xFC" "d"));
    EXPECT_EQ(discovery::PlainText("\xE2\x80\xAE" "d"), std::nullopt);
}

}  // namespace
