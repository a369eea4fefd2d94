#include "ui/win32/board_notes_dialog_win32.h"

#include "platform/open_loop.h"
#include "platform/program_end.h"
#include "platform/win32/main_window_handle_win32.h"
#include "ui/win32/window_layout_win32.h"
#include "ui/win32/window_place_win32.h"
#include "ui/win32/window_template_win32.h"
#include "ui/win32/window_text_win32.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace ui::win32 {

namespace {

constexpr int kFirstId = 1100;

// OK and Cancel are the commands Enter and Escape send; the others by their part.
int IdOf(ui::ControlPart part) {
    switch (part) {
    case ui::ControlPart::Ok: return IDOK;
    case ui::ControlPart::Cancel: return IDCANCEL;
    case ui::ControlPart::NotesBoard:
    case ui::ControlPart::Note:
    case ui::ControlPart::Tags:
    case ui::ControlPart::Login:
    case ui::ControlPart::LoginProblem:
    case ui::ControlPart::NotesKept: return kFirstId + static_cast<int>(part);
    default: return -1;
    }
}

HWND Item(HWND window, ui::ControlPart part) { return GetDlgItem(window, IdOf(part)); }

std::wstring WideFromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Utf8Text(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(control, wide.data(), length + 1);
    if (got <= 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, text.data(), size, nullptr, nullptr);
    return text;
}

int LimitOf(ui::ControlPart part) {
    for (const ui::ControlLayout& control : ui::BoardNotesDialogLayout().controls)
        if (control.part == part) return control.maxLength;
    return 0;
}

// A label takes "&" for its mnemonic's mark.
std::string LabelText(const std::string& text) {
    std::string shown;
    for (const char c : text) shown += c == '&' ? std::string("&&") : std::string(1, c);
    return shown;
}

// One run of the dialog.
struct DialogRun {
    const ui::BoardNotesEdit& edit;
    ui::BoardNotesViewEvents& events;
    HWND window = nullptr;
    bool ended = false;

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

// A login the clients would refuse cannot be confirmed: OK is unavailable and the reason
// stands under the field. True when the texts can be kept.
bool CheckLogin(DialogRun& run) {
    const std::string problem = run.events.LoginProblem(Utf8Text(Item(run.window, ui::ControlPart::Login)));
    SetWindowText8(Item(run.window, ui::ControlPart::LoginProblem), LabelText(problem));
    EnableWindow(GetDlgItem(run.window, IDOK), problem.empty());
    return problem.empty();
}

void Initialise(DialogRun& run) {
    const ui::BoardNotesEdit& edit = run.edit;
    SetWindowText8(Item(run.window, ui::ControlPart::NotesBoard), LabelText(edit.board));
    SetWindowText8(Item(run.window, ui::ControlPart::NotesKept), LabelText(edit.kept));
    const struct {
        ui::ControlPart part;
        const std::string& text;
    } fields[] = {{ui::ControlPart::Note, edit.notes.note},
                  {ui::ControlPart::Tags, edit.notes.tags},
                  {ui::ControlPart::Login, edit.notes.login}};
    for (const auto& field : fields) {
        HWND control = Item(run.window, field.part);
        // A dialog template has no field for the limit.
        SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(LimitOf(field.part)), 0);
        SetWindowTextW(control, WideFromUtf8(field.text).c_str());
    }
}

INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* run = reinterpret_cast<DialogRun*>(lParam);
        run->window = window;
        Initialise(*run);
        CentreOver(window, platform::win32::MainWindowHandle());
        CheckLogin(*run);
        SetFocus(Item(window, ui::ControlPart::Note));
        return FALSE;
    }
    auto* run = reinterpret_cast<DialogRun*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!run) return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (!run->ended && LOWORD(wParam) == IdOf(ui::ControlPart::Login) && HIWORD(wParam) == EN_CHANGE)
            CheckLogin(*run);
        if (run->ended || HIWORD(wParam) != BN_CLICKED) return TRUE;
        if (LOWORD(wParam) == IDOK) {
            // Enter may still send OK while it is unavailable.
            if (!CheckLogin(*run)) return TRUE;
            const discovery::BoardNotes notes{Utf8Text(Item(window, ui::ControlPart::Note)),
                                              Utf8Text(Item(window, ui::ControlPart::Tags)),
                                              Utf8Text(Item(window, ui::ControlPart::Login))};
            run->End();
            run->events.NotesConfirmed(notes);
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

void BoardNotesDialog::Run(const ui::BoardNotesEdit& edit, ui::BoardNotesViewEvents& events) {
    if (platform::IsEnding()) return;
    DialogRun run{edit, events};
    // The program's end closes the dialog unanswered, as Cancel does.
    const platform::OpenLoop open([&run] { run.End(); });
    const std::vector<std::uint32_t> bytes = BuildWindowTemplate(ui::BoardNotesDialogLayout(), IdOf);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                            Procedure, reinterpret_cast<LPARAM>(&run));
    platform::win32::ReturnFocusToMainWindow();
}

}  // namespace ui::win32
