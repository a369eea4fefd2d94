#include "ui/win32/user_actions_dialog_win32.h"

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

constexpr int kTextFieldId = 1030;
constexpr ui::DialogRect kTextPlace{7, 7, 306, 162};
// Above the text, when entries are skipped: the field gives up this much of its height.
constexpr int kProblemsHeight = 34;

const ui::WindowLayout& Layout() {
    static const ui::WindowLayout layout{
        "Tarnlight - Own actions",
        {0, 0, 320, 194},
        8,
        false,
        false,
        {},
        {
            // The text field comes first: the dialog makes it, as a template's field has no
            // place for more than one line.
            {ui::ControlKind::Button, ui::ControlPart::Ok, "OK", {206, 175, 50, 14}, true, true, false, true},
            {ui::ControlKind::Button, ui::ControlPart::Cancel, "Cancel", {263, 175, 50, 14}},
        },
    };
    return layout;
}

// OK and Cancel are the commands Enter (on a button) and Escape send.
int IdOf(ui::ControlPart part) {
    switch (part) {
    case ui::ControlPart::Ok: return IDOK;
    case ui::ControlPart::Cancel: return IDCANCEL;
    default: return -1;
    }
}

// The file's lines end in \n; the field's in \r\n.
std::string WithFieldLineEnds(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
        out += c;
    }
    return out;
}

std::string WithFileLineEnds(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

struct DialogRun {
    const std::string& text;
    const std::string& problems;
    std::optional<std::string> edited;
    HWND window = nullptr;
    HFONT font = nullptr;
    bool ended = false;

    void End() {
        if (ended) return;
        ended = true;
        if (window) {
            ShowWindow(window, SW_HIDE);
            EndDialog(window, 0);
        }
    }
};

// The dialog's own font, of fixed pitch, so that the arguments' columns line up.
HFONT FixedFont(HWND dialog) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynW(font.lfFaceName, L"Courier New", LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// The reasons entries are skipped, in a line or a few above the text.
void MakeProblemsLine(DialogRun& run) {
    RECT place{kTextPlace.x, kTextPlace.y, kTextPlace.width, kProblemsHeight - 4};
    MapDialogRect(run.window, &place);
    HWND line = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                place.left, place.top, place.right, place.bottom, run.window, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(line, WM_SETFONT, SendMessageW(run.window, WM_GETFONT, 0, 0), FALSE);
    SetWindowText8(line, WithFieldLineEnds(run.problems));
}

void MakeTextField(DialogRun& run) {
    const int below = run.problems.empty() ? 0 : kProblemsHeight;
    if (below != 0) MakeProblemsLine(run);
    RECT place{kTextPlace.x, kTextPlace.y + below, kTextPlace.width, kTextPlace.height - below};
    MapDialogRect(run.window, &place);
    HWND field = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_WANTRETURN |
            ES_AUTOVSCROLL | ES_AUTOHSCROLL,
        place.left, place.top, place.right, place.bottom, run.window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextFieldId)), GetModuleHandleW(nullptr), nullptr);
    run.font = FixedFont(run.window);
    SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(run.font), FALSE);
    SendMessageW(field, EM_LIMITTEXT, 0, 0);  // as long as the file is
    SetWindowText8(field, WithFieldLineEnds(run.text));
    SetWindowPos(field, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // first in tab order
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, 0);
}

INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* run = reinterpret_cast<DialogRun*>(lParam);
        run->window = window;
        MakeTextField(*run);
        CentreOver(window, platform::win32::MainWindowHandle());
        return FALSE;  // the focus is in the text already
    }
    auto* run = reinterpret_cast<DialogRun*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!run) return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (run->ended || HIWORD(wParam) != BN_CLICKED) return TRUE;
        if (LOWORD(wParam) == IDOK) {
            run->edited = WithFileLineEnds(WindowText8(GetDlgItem(window, kTextFieldId)));
            run->End();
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

std::optional<std::string> UserActionsDialog::Edit(const std::string& text, const std::string& problems) {
    if (platform::IsEnding()) return std::nullopt;
    DialogRun run{text, problems, std::nullopt};
    // The program's end closes the dialog unanswered, as Cancel does.
    const platform::OpenLoop open([&run] { run.End(); });
    const std::vector<std::uint32_t> bytes = BuildWindowTemplate(Layout(), IdOf);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                            platform::win32::MainWindowHandle(), Procedure, reinterpret_cast<LPARAM>(&run));
    if (run.font) DeleteObject(run.font);
    platform::win32::ReturnFocusToMainWindow();
    return run.edited;
}

}  // namespace ui::win32
