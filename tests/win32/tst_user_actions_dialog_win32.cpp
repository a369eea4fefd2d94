// The Win32 dialog of the user's own actions against the real dialog manager, under Wine on a
// display: the file's text shown line by line in a fixed-pitch field that has the focus, Enter
// a new line in it, what OK gives back (lines ending as in the file) and what Cancel, Escape
// and the close box give (nothing).

#include "ui/views.h"
#include "window_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

HWND OpenDialog() { return FindWindowW(nullptr, L"Tarnlight - Own actions"); }

HWND TextField() { return FindWindowExW(OpenDialog(), nullptr, L"Edit", nullptr); }

Step Key(WORD key, WORD modifier = 0) {
    return [=] { PressKey(key, modifier); };
}

Step Button(const wchar_t* text) {
    return [text] { SendMessageW(FindWindowExW(OpenDialog(), nullptr, L"Button", text), BM_CLICK, 0, 0); };
}

TEST(UserActionsDialogTest, EditsTheTextAndGivesItBackOnOk) {
    const std::string file = "# A web page\nWeb page|http://{ip}/\n";
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::optional<std::string> expected;
    } cases[] = {
        {"ok_after_typing",
         {Key(VK_END, VK_CONTROL), Key('A'), Key(VK_RETURN), Key('B'), Button(L"OK")},
         "# A web page\nWeb page|http://{ip}/\na\nb"},
        {"ok_unchanged", {Button(L"OK")}, file},
        {"cancel", {Key('A'), Button(L"Cancel")}, std::nullopt},
        {"escape", {Key('A'), Key(VK_ESCAPE)}, std::nullopt},
        {"close_box", {[] { PostMessageW(OpenDialog(), WM_SYSCOMMAND, SC_CLOSE, 0); }}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring shown;
        bool focused = false, fixedPitch = false;
        std::vector<Step> steps{[&] {
            HWND field = TextField();
            ASSERT_NE(field, nullptr);
            shown = TextOf(field);
            focused = GetFocus() == field;
            HDC dc = GetDC(field);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            fixedPitch = !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set means variable
            SelectObject(dc, old);
            ReleaseDC(field, dc);
        }};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        std::optional<std::string> edited = "not returned";
        const auto view = ui::CreateUserActionsView();
        RunWithSteps([&] { edited = view->Edit(file, {}); }, steps, [] {
            ADD_FAILURE() << "the dialog did not end";
            PostMessageW(OpenDialog(), WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(edited, c.expected);
        EXPECT_EQ(shown, L"# A web page\r\nWeb page|http://{ip}/\r\n");
        EXPECT_TRUE(focused);
        EXPECT_TRUE(fixedPitch);
    }
}

// Skipped entries are named above the text, which stays whole below them; without any there
// is no such line.
TEST(UserActionsDialogTest, ShowsTheProblemsAboveTheText) {
    const std::string problems = "These entries are skipped until they are mended:\nLine 2: no program";
    for (const bool withProblems : {true, false}) {
        SCOPED_TRACE(withProblems ? "with_problems" : "without");
        std::wstring line;
        RECT lineRect{}, fieldRect{};
        const auto view = ui::CreateUserActionsView();
        RunWithSteps([&] { view->Edit("[Broken]\n", withProblems ? problems : std::string()); },
                     {[&] {
                          HWND shown = FindWindowExW(OpenDialog(), nullptr, L"Static", nullptr);
                          if (shown) {
                              line = TextOf(shown);
                              GetWindowRect(shown, &lineRect);
                          }
                          GetWindowRect(TextField(), &fieldRect);
                      },
                      Button(L"Cancel")},
                     [] {
                         ADD_FAILURE() << "the dialog did not end";
                         PostMessageW(OpenDialog(), WM_CLOSE, 0, 0);
                     });
        if (withProblems) {
            EXPECT_EQ(line, L"These entries are skipped until they are mended:\r\nLine 2: no program");
            EXPECT_LE(lineRect.bottom, fieldRect.top);
        } else {
            EXPECT_EQ(line, L"");
        }
    }
}

}  // namespace
