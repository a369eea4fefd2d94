/*
 * Runs a view's loop while a thread timer feeds it test steps, and sends the input and window
 * queries those steps use. RunWithSteps keeps its progress in a local StepRun that current points
 * to, and Tick works on whatever current names. A nested run therefore takes over the ticks until
 * it returns and the outer run resumes. Lookups between controls and layout parts rest on the
 * children having the layout's order.
 */
#include "window_driver.h"

#include <cstddef>

namespace {

struct StepRun {
    std::vector<Step> steps;
    Step stuck;
    // Index of the step to take next; equal to steps.size() once all are taken.
    std::size_t next = 0;
    int idleTicks = 0;
};

StepRun* current = nullptr;

constexpr UINT kTickMs = 20;
// 400 ticks of 20 ms, so 8 seconds at the earliest with one timer; in a nested run the outer
// timer's ticks count too.
constexpr int kStuckTicks = 400;  // long after the last step: the view never ended its run

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!current) return;
    StepRun& run = *current;
    if (run.next < run.steps.size()) {
        // Advancing next before the call lets a tick inside the step's own loop take the following
        // step, not this one again.
        const Step step = run.steps[run.next++];  // a step may run a loop that ticks on
        step();
        return;
    }
    // Equality, not >=, keeps stuck to a single call though ticks go on.
    if (++run.idleTicks == kStuckTicks && run.stuck) run.stuck();
}

void AddKey(std::vector<INPUT>& inputs, WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
}

void AddButton(std::vector<INPUT>& inputs, DWORD flag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    inputs.push_back(input);
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

}  // namespace

void RunWithSteps(const std::function<void()>& run, std::vector<Step> steps, const Step& stuck) {
    StepRun state{std::move(steps), stuck};
    StepRun* outer = current;
    current = &state;
    // Without a window the system picks the timer's id, so KillTimer needs the returned value.
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, Tick);
    run();
    KillTimer(nullptr, timer);
    current = outer;
}

void PressKey(WORD key, WORD modifier, WORD secondModifier) {
    std::vector<INPUT> inputs;
    if (modifier) AddKey(inputs, modifier, false);
    if (secondModifier) AddKey(inputs, secondModifier, false);
    AddKey(inputs, key, false);
    AddKey(inputs, key, true);
    // Modifiers go up in reverse order, after the key, so none stays held for later steps.
    if (secondModifier) AddKey(inputs, secondModifier, true);
    if (modifier) AddKey(inputs, modifier, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {

void Clicks(HWND window, POINT at, int clicks) {
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
    std::vector<INPUT> inputs;
    for (int click = 0; click < clicks; ++click) {
        AddButton(inputs, MOUSEEVENTF_LEFTDOWN);
        AddButton(inputs, MOUSEEVENTF_LEFTUP);
    }
    // Both clicks of a double click go in one batch, so no delay between calls can split them.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

void Click(HWND window, POINT at) { Clicks(window, at, 1); }

void DoubleClick(HWND window, POINT at) { Clicks(window, at, 2); }

void FocusControl(HWND dialog, HWND control) {
    SetForegroundWindow(dialog);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

HWND ControlOf(HWND window, const ui::WindowLayout& layout, ui::ControlPart part) {
    const std::vector<HWND> children = Children(window);
    for (std::size_t i = 0; i < layout.controls.size() && i < children.size(); ++i)
        if (layout.controls[i].part == part) return children[i];
    return nullptr;
}

ui::ControlPart PartOf(HWND window, const ui::WindowLayout& layout, HWND control) {
    const std::vector<HWND> children = Children(window);
    for (std::size_t i = 0; i < layout.controls.size() && i < children.size(); ++i)
        if (children[i] == control) return layout.controls[i].part;
    return ui::ControlPart::None;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    // One extra place for the terminator: "192" gets 4, 3 are copied, and the resize drops the
    // rest.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HMENU OpenPopupMenu() {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return nullptr;
    return reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
}

std::vector<std::wstring> ItemTexts(HMENU menu) {
    std::vector<std::wstring> texts;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Longer texts are cut to 127 characters; an item without text still adds an empty entry,
        // keeping indexes equal to menu positions.
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}
