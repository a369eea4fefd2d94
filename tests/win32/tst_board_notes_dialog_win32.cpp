// The Win32 notes dialog against the real dialog manager, under Wine on a display: the notes
// and where they are kept shown, the texts OK reports as UTF-8 and what Cancel, Escape and the
// close box report (nothing), the fields' limits, the label's mnemonic, and a refused login.

#include "platform/program_end.h"
#include "ui/views.h"
#include "ui/win32/window_layout_win32.h"
#include "window_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ui::ControlPart;
using Log = std::vector<std::string>;

class RecordingEvents final : public ui::BoardNotesViewEvents {
public:
    explicit RecordingEvents(Log& log) : log_(log) {}
    void NotesConfirmed(const discovery::BoardNotes& notes) override {
        log_.push_back("confirmed " + notes.note + "|" + notes.tags + "|" + notes.login);
    }
    std::string LoginProblem(const std::string& login) override {
        return login.rfind("-", 0) == 0 ? "A login starting with \"-\" & more" : "";
    }

private:
    Log& log_;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && TextOf(window) == L"Tarnlight - Notes")
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

HWND OpenDialog() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found.size() == 1 ? found.front() : nullptr;
}

HWND ControlOf(ControlPart part) { return ControlOf(OpenDialog(), ui::BoardNotesDialogLayout(), part); }

Step Click(ControlPart part) {
    return [part] { SendMessageW(ControlOf(part), BM_CLICK, 0, 0); };
}

Step Key(WORD key, WORD modifier = 0) {
    return [key, modifier] { PressKey(key, modifier); };
}

Step Set(ControlPart part, const wchar_t* text) {
    return [part, text] { SetWindowTextW(ControlOf(part), text); };
}

const ui::BoardNotesEdit kEdit{"rack-a-01 (02:00:00:00:A1:01)", {"PSU swapped", "lab2, flaky", "root"},
                               "Kept for this run only: Remember boards keeps them."};

class BoardNotesDialogTest : public testing::Test {
protected:
    void TearDown() override { platform::ResetEndingForTesting(); }

    void Run(std::vector<Step> steps) {
        // The dialog manager shows a dialog once its queue is first empty: after a tick.
        steps.insert(steps.begin(), [] {});
        RunWithSteps([&] { view->Run(kEdit, events); }, std::move(steps), [] {
            ADD_FAILURE() << "the dialog did not end";
            platform::EndEverythingOpen();
        });
    }

    Log log;
    RecordingEvents events{log};
    std::unique_ptr<ui::BoardNotesView> view = ui::CreateBoardNotesView();
};

TEST_F(BoardNotesDialogTest, OpensWithTheNotesAndTheNoteFocused) {
    std::vector<std::wstring> texts;
    std::vector<LRESULT> limits;
    bool noteFocused = false;
    HWND dialog = nullptr;
    Run({[&] {
             dialog = OpenDialog();
             for (const ControlPart part : {ControlPart::NotesBoard, ControlPart::Note, ControlPart::Tags,
                                            ControlPart::Login, ControlPart::NotesKept})
                 texts.push_back(TextOf(ControlOf(part)));
             for (const ControlPart part : {ControlPart::Note, ControlPart::Tags, ControlPart::Login})
                 limits.push_back(SendMessageW(ControlOf(part), EM_GETLIMITTEXT, 0, 0));
             noteFocused = GetFocus() == ControlOf(ControlPart::Note);
         },
         Key(VK_ESCAPE)});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"rack-a-01 (02:00:00:00:A1:01)", L"PSU swapped", L"lab2, flaky", L"root",
                                                L"Kept for this run only: Remember boards keeps them."}));
    EXPECT_EQ(limits, (std::vector<LRESULT>{1000, 300, 99}));
    EXPECT_TRUE(noteFocused);
    EXPECT_TRUE(log.empty());
}

// OK (the button or Enter) reports the texts as edited, as UTF-8; Cancel, Escape and the close
// box report nothing. Alt+L goes to the login field.
TEST_F(BoardNotesDialogTest, ReportsTheEditedTextsOnOkOnly) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        Log expected;
    } cases[] = {
        {"ok_button", {Click(ControlPart::Ok)}, {"confirmed PSU swapped|lab2, flaky|root"}},
        {"utf8",
         {Set(ControlPart::Note, L"Pr\u00fcfstand S\u00fcd \u20ac"), Set(ControlPart::Tags, L""), Key(VK_RETURN)},
         {"confirmed Pr\xc3\xbc" "fstand S\xc3\xbc" "d \xe2\x82\xac||root"}},
        {"login_by_its_mnemonic",
         {Key('L', VK_MENU), [] { SendMessageW(GetFocus(), EM_SETSEL, 0, -1); }, Key('X'), Key(VK_RETURN)},
         {"confirmed PSU swapped|lab2, flaky|x"}},
        {"cancel_button", {Set(ControlPart::Note, L"other"), Click(ControlPart::Cancel)}, {}},
        {"escape", {Set(ControlPart::Note, L"other"), Key(VK_ESCAPE)}, {}},
        {"close_box", {[] { PostMessageW(OpenDialog(), WM_SYSCOMMAND, SC_CLOSE, 0); }}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Run(c.steps);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(OpenDialog(), nullptr);
    }
}

// A login the clients would refuse: the reason under the fields ("&" as itself), OK
// unavailable and Enter doing nothing, until the login is mended.
TEST_F(BoardNotesDialogTest, ARefusedLoginShowsWhyAndCannotBeConfirmed) {
    std::wstring reason, mended;
    bool okWhileRefused = true;
    Run({Set(ControlPart::Login, L"-oProxyCommand=x"),
         [&] {
             reason = TextOf(ControlOf(ControlPart::LoginProblem));
             okWhileRefused = IsWindowEnabled(ControlOf(ControlPart::Ok)) != FALSE;
         },
         Key(VK_RETURN),
         Set(ControlPart::Login, L"lab"),
         [&] { mended = TextOf(ControlOf(ControlPart::LoginProblem)); },
         Key(VK_RETURN)});
    EXPECT_EQ(reason, L"A login starting with \"-\" && more");
    EXPECT_FALSE(okWhileRefused);
    EXPECT_EQ(mended, L"");
    EXPECT_EQ(log, (Log{"confirmed PSU swapped|lab2, flaky|lab"}));
}

}  // namespace
