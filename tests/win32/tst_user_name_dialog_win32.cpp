// The Win32 target-user dialog against the real dialog manager, under Wine on a display: the
// name shown, what OK, Cancel, Escape and the close box report, the name's limit, a name
// confirmed while a second dialog is open, and the program's end.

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

class RecordingEvents final : public ui::UserNameViewEvents {
public:
    explicit RecordingEvents(Log& log) : log_(log) {}
    void NameConfirmed(const std::string& name) override { log_.push_back("confirmed " + name); }
    std::string NameProblem(const std::string& name) override {
        return name.rfind("-", 0) == 0 ? "A name starting with \"-\" & more" : "";
    }

private:
    Log& log_;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && TextOf(window) == L"Tarnlight - SSH User")
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// The open user-name dialogs of the thread.
std::vector<HWND> OpenDialogs() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND OpenDialog() {
    const std::vector<HWND> open = OpenDialogs();
    return open.size() == 1 ? open.front() : nullptr;
}

HWND ControlOf(HWND dialog, ControlPart part) { return ControlOf(dialog, ui::UserNameDialogLayout(), part); }

Step Click(ControlPart part) {
    return [part] { SendMessageW(ControlOf(OpenDialog(), part), BM_CLICK, 0, 0); };
}

Step Key(WORD key) {
    return [key] { PressKey(key); };
}

Step FocusField() {
    return [] { FocusControl(OpenDialog(), ControlOf(OpenDialog(), ControlPart::UserName)); };
}

class UserNameDialogTest : public testing::Test {
protected:
    void TearDown() override { platform::ResetEndingForTesting(); }

    void Run(const std::string& name, std::vector<Step> steps) {
        // The dialog manager shows a dialog once its queue is first empty: after a tick.
        steps.insert(steps.begin(), [] {});
        RunWithSteps([&] { view->Run(name, events); }, std::move(steps), [] {
            ADD_FAILURE() << "the dialog did not end";
            platform::EndEverythingOpen();
        });
    }

    Log log;
    RecordingEvents events{log};
    std::unique_ptr<ui::UserNameView> view = ui::CreateUserNameView();
};

TEST_F(UserNameDialogTest, OpensWithTheNameAndOkFocusedOwnedByNoWindow) {
    HWND dialog = nullptr;
    std::wstring field, focused;
    LRESULT limit = 0;
    Run("alice", {[&] {
                      dialog = OpenDialog();
                      field = TextOf(ControlOf(dialog, ControlPart::UserName));
                      focused = TextOf(GetFocus());
                      limit = SendMessageW(ControlOf(dialog, ControlPart::UserName), EM_GETLIMITTEXT, 0, 0);
                  },
                  Key(VK_ESCAPE)});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
    EXPECT_EQ(field, L"alice");
    EXPECT_EQ(focused, L"OK");
    EXPECT_EQ(limit, 99);
    EXPECT_TRUE(OpenDialogs().empty());
}

// OK (the button or Enter) reports the text as edited; Cancel, Escape and the close box
// report nothing. The field takes no more than 99 characters.
TEST_F(UserNameDialogTest, ReportsTheEditedTextOnOkOnly) {
    const std::string longName(98, 'a');
    const struct {
        const char* name;
        std::string shown;
        std::vector<Step> steps;
        Log expected;
    } cases[] = {
        {"ok_button", "alice", {Click(ControlPart::Ok)}, {"confirmed alice"}},
        {"enter_after_typing", "alice", {FocusField(), Key(VK_END), Key('X'), Key(VK_RETURN)}, {"confirmed alicex"}},
        {"typing_past_the_limit",
         longName,
         {FocusField(), Key(VK_END), Key('X'), Key('Y'), Key(VK_RETURN)},
         {"confirmed " + longName + "x"}},
        {"emptied",
         "alice",
         {[] { SetWindowTextW(ControlOf(OpenDialog(), ControlPart::UserName), L""); }, Click(ControlPart::Ok)},
         {"confirmed "}},
        {"cancel_button", "alice", {FocusField(), Key('X'), Click(ControlPart::Cancel)}, {}},
        {"escape", "alice", {FocusField(), Key('X'), Key(VK_ESCAPE)}, {}},
        {"close_box", "alice", {[] { PostMessageW(OpenDialog(), WM_SYSCOMMAND, SC_CLOSE, 0); }}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Run(c.shown, c.steps);
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(OpenDialogs().empty());
    }
}

// A name the clients would refuse: the reason under the field (its "&" shown as itself), OK
// unavailable and Enter doing nothing, until the name is mended.
TEST_F(UserNameDialogTest, ARefusedNameShowsWhyAndCannotBeConfirmed) {
    std::wstring reason;
    bool okEnabled = true, stillOpen = false, mendedEnabled = false;
    Run("-oProxyCommand=x",
        {[&] {
             reason = TextOf(ControlOf(OpenDialog(), ControlPart::UserNameProblem));
             okEnabled = IsWindowEnabled(ControlOf(OpenDialog(), ControlPart::Ok));
         },
         Key(VK_RETURN),
         [&] {
             stillOpen = OpenDialog() != nullptr;
             SetWindowTextW(ControlOf(OpenDialog(), ControlPart::UserName), L"alice");
             mendedEnabled = IsWindowEnabled(ControlOf(OpenDialog(), ControlPart::Ok));
         },
         Click(ControlPart::Ok)});
    EXPECT_EQ(reason, L"A name starting with \"-\" && more");
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(mendedEnabled);
    EXPECT_EQ(log, Log{"confirmed alice"});
    EXPECT_TRUE(OpenDialogs().empty());
}

// A second dialog opened while the first is open holds the first's loop; a name confirmed in
// the first is reported at once all the same, with the first already gone.
TEST_F(UserNameDialogTest, ReportsAConfirmedNameWhileASecondDialogIsOpen) {
    HWND first = nullptr;
    RecordingEvents secondEvents(log);
    Run("first", {[&] { first = OpenDialog(); },
                  [&] {
                      view->Run("second", secondEvents);
                      log.push_back("second returned");
                  },
                  [] {},  // the second shows
                  [&] {
                      SendMessageW(ControlOf(first, ControlPart::Ok), BM_CLICK, 0, 0);
                      log.push_back(IsWindowVisible(first) ? "first shown" : "first gone");
                  },
                  [&] { SendMessageW(ControlOf(OpenDialog(), ControlPart::Cancel), BM_CLICK, 0, 0); }});
    EXPECT_EQ(log, (Log{"confirmed first", "first gone", "second returned"}));
    EXPECT_TRUE(OpenDialogs().empty());
}

// The program's end closes the dialog unanswered, and none opens after it.
TEST_F(UserNameDialogTest, TheProgramsEndClosesItUnanswered) {
    Run("alice", {FocusField(), Key('X'), [] { platform::EndEverythingOpen(); }});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(OpenDialogs().empty());
    bool opened = false;
    Run("alice", {[&] { opened = !OpenDialogs().empty(); }});
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.empty());
}

}  // namespace
