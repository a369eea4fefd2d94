#include "ui/win32/user_name_dialog_win32.h"

#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/win32/main_window_handle_win32.h"
#include "ui/win32/window_place_win32.h"
#include "ui/win32/window_template_win32.h"
#include "ui/win32/window_text_win32.h"
#include "ui/win32/window_layout_win32.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace ui::win32 {

namespace {

constexpr int kNameFieldId = 1012;
constexpr int kNameProblemId = 1013;

// OK and Cancel are the commands Enter and Escape send.
int IdOf(ui::ControlPart part) {
    switch (part) {
    case ui::ControlPart::Ok:
        return IDOK;
    case ui::ControlPart::Cancel:
        return IDCANCEL;
    case ui::ControlPart::UserName:
        return kNameFieldId;
    case ui::ControlPart::UserNameProblem:
        return kNameProblemId;
    default:
        return -1;
    }
}

// One run of the dialog; runs may be nested.
struct DialogRun {
    const std::string& name;
    ui::UserNameViewEvents& events;
    HWND window = nullptr;
    bool ended = false;

    // Gone from the screen at once, even while something opened from here keeps the modal
    // loop from returning.
    void End() {
        if (ended) return;
        ended = true;
        if (window) {
            ShowWindow(window, SW_HIDE);
            EndDialog(window, 0);
        }
        platform::win32::ReturnFocusToMainWindow();
    }
};

int NameLimit() {
    for (const ui::ControlLayout& control : ui::UserNameDialogLayout().controls)
        if (control.part == ui::ControlPart::UserName) return control.maxLength;
    return 0;
}

// A name the clients would refuse cannot be confirmed: OK is unavailable and the reason stands
// under the field. True when the name can be stored.
bool CheckName(DialogRun& run) {
    const std::string problem = run.events.NameProblem(WindowText8(GetDlgItem(run.window, kNameFieldId)));
    std::string shown;  // a label takes "&" for its mnemonic's mark
    for (const char c : problem) shown += c == '&' ? std::string("&&") : std::string(1, c);
    SetWindowText8(GetDlgItem(run.window, kNameProblemId), shown);
    EnableWindow(GetDlgItem(run.window, IDOK), problem.empty());
    return problem.empty();
}

INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* run = reinterpret_cast<DialogRun*>(lParam);
        run->window = window;
        HWND field = GetDlgItem(window, kNameFieldId);
        // A dialog template has no field for the limit.
        SendMessageW(field, EM_LIMITTEXT, static_cast<WPARAM>(NameLimit()), 0);
        SetWindowText8(field, run->name);
        CentreOver(window, platform::win32::MainWindowHandle());
        if (CheckName(*run)) return TRUE;  // the first tab stop, OK, gets the focus
        SetFocus(field);
        return FALSE;
    }
    auto* run = reinterpret_cast<DialogRun*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!run) return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (!run->ended && LOWORD(wParam) == kNameFieldId && HIWORD(wParam) == EN_CHANGE) CheckName(*run);
        if (run->ended || HIWORD(wParam) != BN_CLICKED) return TRUE;
        if (LOWORD(wParam) == IDOK) {
            // Enter may still send OK while it is unavailable.
            if (!CheckName(*run)) return TRUE;
            const std::string name = WindowText8(GetDlgItem(window, kNameFieldId));
            run->End();
            // Reported now, not once the loop returns: a second dialog opened meanwhile
            // would hold the loop, and the name must not wait for it.
            run->events.NameConfirmed(name);
        } else if (LOWORD(wParam) == IDCANCEL) {
            run->End();
        }
        return TRUE;
    case WM_CLOSE:
        run->End();
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void UserNameDialog::Run(const std::string& name, ui::UserNameViewEvents& events) {
    if (platform::IsEnding()) return;
    DialogRun run{name, events};
    // The program's end closes the dialog unanswered, as Cancel does.
    const platform::OpenLoop open([&run] { run.End(); });
    const std::vector<std::uint32_t> bytes = BuildWindowTemplate(ui::UserNameDialogLayout(), IdOf);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                            Procedure, reinterpret_cast<LPARAM>(&run));
    platform::win32::ReturnFocusToMainWindow();
}

}  // namespace ui::win32
