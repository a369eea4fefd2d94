// The Win32 dialog framework against the real dialog manager, run under Wine on a display:
// windows built from template data, the sorted list box, the IP address control, command
// routing, handler-driven dialogs, message boxes and the wait that keeps windows alive.
// Prints one line per failed check; the exit code is the number of failures.

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/dialog_box.h"
#include "platform/error_codes.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "platform/resources.h"
#include "platform/win32/readable_wait_win32.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Check raises this from the tests and from timer callbacks alike. Those callbacks are dispatched
// on the thread that runs the tests, so a plain int is enough.
int failures = 0;

// A failed check is only counted and the test runs on, so a line that would crash on a null
// pointer needs its own guard, such as the early return after a failed cast.
void Check(bool condition, const std::string& what) {
    if (condition) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
}

// kDialog has the menu kMenu, kNoMenuDialog names a menu that main does not register, and kBox has
// no menu at all.
constexpr int kDialog = 500, kMenu = 501, kNoMenuDialog = 502, kBox = 503;
constexpr int kList = 10, kPlainList = 11, kIp = 12, kEdit = 13, kButton = 14, kStatic = 15, kGroup = 16;
constexpr int kMenuItem = 40001;
constexpr int kIcon = 128;  // the icon resource linked in from the program's resources
// main does not register this id, which is what the SetIcon check for an unregistered icon rests
// on.
constexpr int kUnregisteredIcon = 129;

// Returns a fresh template by value, so main can change the menu id or the caption of a copy
// without touching the one registered as kDialog.
DialogTemplate SampleDialog() {
    DialogTemplate dialog;
    dialog.cx = 200;
    dialog.cy = 120;
    dialog.style = DialogStyle::Popup | DialogStyle::Visible | DialogStyle::Caption |
                   DialogStyle::SystemMenu | DialogStyle::SetFont | DialogStyle::AppWindow;
    dialog.menuId = kMenu;
    // The tests find the native window by this caption through FindWindowW. Two such dialogs alive
    // at once would make that lookup ambiguous.
    dialog.caption = "Sample";
    dialog.fontName = "MS Shell Dlg";
    // The order of the entries is the Tab order: kPlainList follows kList, as the keyboard test
    // expects. The last number of the Edit entry is its text limit, 20, which is read back with
    // EM_GETLIMITTEXT.
    dialog.controls = {
        {ControlKind::ListBox, kList, "", 5, 5, 80, 60,
         Style::Visible | Style::Border | Style::TabStop | ListStyle::Notify | ListStyle::Sorted},
        {ControlKind::ListBox, kPlainList, "", 90, 5, 40, 30, Style::Visible | Style::TabStop},
        {ControlKind::IpAddress, kIp, "", 90, 40, 80, 14, Style::Visible | EditStyle::ReadOnly},
        {ControlKind::Edit, kEdit, "", 90, 60, 80, 14,
         Style::Visible | Style::TabStop | EditStyle::AutoHorizontalScroll, 20},
        {ControlKind::PushButton, kButton, "Go", 5, 90, 40, 14,
         Style::Visible | Style::TabStop | ButtonStyle::Default},
        {ControlKind::StaticText, kStatic, "Label", 50, 90, 40, 10, Style::Visible | TextStyle::NoWordWrap},
        {ControlKind::GroupBox, kGroup, "Group", 140, 5, 50, 30, Style::Visible | Style::Disabled},
    };
    return dialog;
}

// A dialog that records every call the framework makes, and can run code once it is up.
class RecordingDialog : public Dialog {
public:
    explicit RecordingDialog(int id = kDialog) : Dialog(id) {}
    std::vector<std::pair<int, Notification>> commands;
    int closes = 0;
    std::vector<int> contextMenus;
    // Set before the dialog runs, it makes OnInit end the dialog with result 7 before it is shown.
    bool endInInit = false;
    using Dialog::ShowPopupMenu;

protected:
    bool OnInit() override {
        if (endInInit) End(7);
        return Dialog::OnInit();
    }
    // The call is recorded first and then passed on, so the base class keeps its default handling
    // and a command that ends the dialog is still in the list.
    void OnCommand(int id, Notification code) override {
        commands.emplace_back(id, code);
        Dialog::OnCommand(id, code);
    }
    void OnClose() override {
        ++closes;
        Dialog::OnClose();
    }
    // Returning true claims the request as handled. No menu is opened here, so a WM_CONTEXTMENU
    // sent by a test returns at once instead of waiting in a menu loop.
    bool OnContextMenu(int id, ScreenPoint) override {
        contextMenus.push_back(id);
        return true;
    }
};

// Runs the steps one by one from a timer while the dialog's modal loop runs.
void RunModalWith(Dialog& dialog, std::vector<std::function<void()>> steps) {
    // A timer callback is a plain function pointer and cannot capture, so the steps reach it
    // through this static. It points at the parameter, which lives until the function returns, and
    // a nested call would overwrite it.
    static std::vector<std::function<void()>>* pending;
    pending = &steps;
    // With no window given, the timer message is dispatched by the dialog's own modal loop. One
    // step per tick leaves the loop time to handle the input of one step before the next runs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        // The timer goes on ticking after the last step until the dialog has ended.
        if (pending->empty()) return;
        // The step leaves the queue before it runs, so if it pumps messages and the timer fires
        // again, the next step runs and not the same one twice.
        auto step = std::move(pending->front());
        pending->erase(pending->begin());
        step();
    });
    (void)dialog.RunModal();
    // The timer must be gone before the steps are destroyed, or a later tick would follow a
    // dangling pointer. This line is reached only if some step ends the dialog.
    KillTimer(nullptr, timer);
}

// Injects real input, which goes to whatever has the keyboard focus in the foreground window.
// Callers therefore set both first. With control set, Ctrl is held around the key: for Ctrl+C the
// four events are Ctrl down, C down, C up, Ctrl up.
void Key(WORD key, bool control = false) {
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (control) add(VK_CONTROL, false);
    add(key, false);
    add(key, true);
    if (control) add(VK_CONTROL, true);
    // All events go in one call, so no other keyboard input can come between Ctrl and the key.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void TestTemplateStyles() {
    RecordingDialog dialog;
    Check(dialog.Create().ok(), "the sample dialog is created");
    struct Row {
        int id;
        const wchar_t* className;
        // Bits that must be set; others may be present too. A bit that must be absent needs a
        // check of its own, as the unsorted list has below.
        LONG mustHave;
    };
    const Row rows[] = {
        {kList, L"ListBox", WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_SORT},  // its border turns 3-D
        {kPlainList, L"ListBox", WS_VISIBLE | WS_TABSTOP},
        {kIp, L"SysIPAddress32", WS_VISIBLE},
        {kEdit, L"Edit", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL},
        {kButton, L"Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {kStatic, L"Static", WS_VISIBLE | SS_LEFTNOWORDWRAP},
        {kGroup, L"Button", WS_VISIBLE | WS_DISABLED | BS_GROUPBOX},
    };
    HWND window = nullptr;
    for (const Row& row : rows) {
        Window* control = dialog.ControlById(row.id);
        Check(control && control->Id() == row.id, "control " + std::to_string(row.id) + " is bound");
        // Looked up while the caption is still "Sample". The handle is kept because SetText
        // changes the caption later in this test, after which the search would find nothing.
        if (!window) window = FindWindowW(nullptr, L"Sample");
        HWND item = GetDlgItem(window, row.id);
        wchar_t className[64] = {};
        GetClassNameW(item, className, 64);
        // Window class names are not case-sensitive, so the comparison is not either.
        Check(lstrcmpiW(className, row.className) == 0, "control " + std::to_string(row.id) + " class");
        const LONG style = GetWindowLongW(item, GWL_STYLE);
        Check((style & row.mustHave) == row.mustHave, "control " + std::to_string(row.id) + " style");
        const bool plainList = row.id == kPlainList;
        if (plainList) Check((style & (LBS_SORT | LBS_NOTIFY)) == 0, "unsorted list has no LBS_SORT");
    }
    Check(window && (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW),
          "AppWindow gives WS_EX_APPWINDOW");
    Check(window && SendMessageW(GetDlgItem(window, kEdit), EM_GETLIMITTEXT, 0, 0) == 20,
          "the edit field takes no more than its template's limit");
    Check(window && GetMenu(window) != nullptr, "the dialog's menu bar is attached");
    Check(window && IsWindowVisible(window), "the dialog shows once created");
    Check(dialog.Text() == "Sample", "caption");
    dialog.SetText("Renamed");
    Check(dialog.Text() == "Renamed", "caption set");
    Check(dialog.ControlById(kGroup) && !dialog.ControlById(kGroup)->IsEnabled(), "disabled control");
    Check(dialog.ControlById(999) == nullptr, "no control for an unknown id");
    // The unregistered icon has to be tried first: once kIcon is set, WM_GETICON would return that
    // one and the check for zero could not hold.
    dialog.SetIcon(kUnregisteredIcon, true);
    Check(SendMessageW(window, WM_GETICON, ICON_BIG, 0) == 0, "an unregistered icon is not set");
    dialog.SetIcon(kIcon, true);
    dialog.SetIcon(kIcon, false);
    Check(SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0 &&
              SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0,
          "the program's icon resource becomes the window's big and small icon");
    dialog.End(0);
    Check(!IsWindowVisible(window), "End hides the window at once");
}

void TestSortedListBox() {
    RecordingDialog dialog;
    (void)dialog.Create();
    auto* list = dynamic_cast<ListBox*>(dialog.ControlById(kList));
    auto* plain = dynamic_cast<ListBox*>(dialog.ControlById(kPlainList));
    Check(list && plain, "list boxes bind as ListBox");
    if (!list || !plain) return;
    const char* texts[] = {"beta", "Alpha", "gamma", "alpha", "ALPHA", "Beta"};
    // Values start at 1 because ItemValue gives 0 for an index out of range, so a lost value
    // cannot pass for a real one.
    std::uintptr_t value = 1;
    for (const char* text : texts) {
        // The index is where the sorted list put the entry, and it holds only until the next
        // insertion. "beta" goes in at 0, then "Alpha" takes 0 and moves it to 1, so the value has
        // to be set straight away.
        const int index = list->AddText(text);
        Check(list->SetItemValue(index, value++), std::string("value set for ") + text);
        plain->AddText(text);
    }
    // Case not significant; equal texts in their order of insertion; values follow entries.
    const std::vector<std::pair<std::string, std::uintptr_t>> expected = {
        {"Alpha", 2}, {"alpha", 4}, {"ALPHA", 5}, {"beta", 1}, {"Beta", 6}, {"gamma", 3}};
    HWND window = FindWindowW(nullptr, L"Sample");
    HWND item = GetDlgItem(window, kList);
    // The text is read from the native control and the value through the wrapper, so the two must
    // agree on each index.
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        wchar_t text[32] = {};
        SendMessageW(item, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        char narrow[32] = {};
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, 32, nullptr, nullptr);
        Check(expected[static_cast<std::size_t>(i)].first == narrow, "sorted entry " + std::to_string(i));
        Check(list->ItemValue(i) == expected[static_cast<std::size_t>(i)].second,
              "value of entry " + std::to_string(i));
    }
    // "beta" was added first but would not lead a sorted list, so finding it at 0 shows that no
    // sorting took place.
    wchar_t first[32] = {};
    SendMessageW(GetDlgItem(window, kPlainList), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    Check(lstrcmpW(first, L"beta") == 0, "an unsorted list keeps insertion order");
    Check(list->ItemValue(99) == 0 && list->ItemValue(-1) == 0, "value out of range is 0");
    Check(!list->SetItemValue(99, 1), "setting a value out of range fails");
    Check(list->Selection() == ListBox::kNoSelection, "no selection at first");
    SendMessageW(item, LB_SETCURSEL, 3, 0);  // "beta"
    // This sorts ahead of all the others, so the selected "beta" moves from index 3 to 4. Its
    // value, 1, shows that the selection followed the entry and not the position.
    list->AddText("aardvark");
    Check(list->Selection() == 4 && list->ItemValue(4) == 1, "the selection stays on its entry");
    list->Clear();
    Check(list->Count() == 0 && list->Selection() == ListBox::kNoSelection, "Clear empties and deselects");
    dialog.End(0);
}

void TestIpAddressControl() {
    RecordingDialog dialog;
    (void)dialog.Create();
    auto* ip = dynamic_cast<IpAddressControl*>(dialog.ControlById(kIp));
    Check(ip != nullptr, "the IP control binds as IpAddressControl");
    if (!ip) return;
    // Starts at a value other than 0, so the next check also proves that GetAddress writes its
    // output when the fields are blank.
    std::uint32_t address = 1;
    Check(ip->GetAddress(address) == 0 && address == 0, "blank at first");
    ip->SetAddress(0xC0A80001);
    Check(ip->GetAddress(address) == 4 && address == 0xC0A80001, "address round trip");
    ip->SetAddress(0);
    // Zero and blank both give the address 0; only the returned count of filled fields, 4 against
    // 0, tells them apart.
    Check(ip->GetAddress(address) == 4, "0.0.0.0 is four filled fields, not blank ones");
    ip->ClearAddress();
    Check(ip->GetAddress(address) == 0, "cleared fields are blank");
    HWND window = FindWindowW(nullptr, L"Sample");
    // The fields are Edit windows inside the control, and the read-only style has to reach them to
    // have an effect. The first one found is looked at.
    HWND field = FindWindowExW(GetDlgItem(window, kIp), nullptr, L"Edit", nullptr);
    Check(field && (GetWindowLongW(field, GWL_STYLE) & ES_READONLY),
          "a read-only IP control has read-only fields");
    dialog.End(0);
}

void TestCommandRouting() {
    RecordingDialog dialog;
    (void)dialog.Create();
    HWND window = FindWindowW(nullptr, L"Sample");
    HWND list = GetDlgItem(window, kList);
    HWND button = GetDlgItem(window, kButton);
    dynamic_cast<ListBox*>(dialog.ControlById(kList))->AddText("one");
    // One WM_COMMAND as a control or menu would send it: id in the low word of wParam,
    // notification code in the high word. In rows where expected is false, code is not looked at.
    struct Case {
        const char* name;
        WPARAM wParam;
        HWND from;
        bool expected;
        Notification code;
    };
    const Case cases[] = {
        {"button click", MAKEWPARAM(kButton, BN_CLICKED), button, true, Notification::Clicked},
        {"list selection", MAKEWPARAM(kList, LBN_SELCHANGE), list, true, Notification::SelectionChanged},
        {"list double click", MAKEWPARAM(kList, LBN_DBLCLK), list, true, Notification::DoubleClicked},
        {"list focus change", MAKEWPARAM(kList, LBN_SETFOCUS), list, false, Notification::Clicked},
        {"edit change", MAKEWPARAM(kEdit, EN_CHANGE), GetDlgItem(window, kEdit), false,
         Notification::Clicked},
        {"menu item", MAKEWPARAM(kMenuItem, 0), nullptr, true, Notification::Clicked},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so a size of 1 means that this message alone caused exactly one
        // call.
        dialog.commands.clear();
        // SendMessageW returns after the window has handled the message, so the record can be read
        // at once.
        SendMessageW(window, WM_COMMAND, c.wParam, reinterpret_cast<LPARAM>(c.from));
        const bool got = dialog.commands.size() == 1;
        Check(got == c.expected, std::string(c.name) + ": reaches OnCommand or not");
        if (got && c.expected)
            Check(dialog.commands[0].first == LOWORD(c.wParam) && dialog.commands[0].second == c.code,
                  std::string(c.name) + ": id and notification");
    }
    // The position (-1, -1) is how Windows marks a context menu asked for from the keyboard
    // instead of the mouse.
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
    Check(dialog.contextMenus == std::vector<int>{kList}, "the Menu key on the list reaches OnContextMenu");
    Check(!dialog.ShowPopupMenu(999, {}), "an unregistered menu does not pop up");

    dialog.commands.clear();
    // With the record just cleared, closing adds one command, since the default OnClose cancels by
    // way of OnCommand.
    SendMessageW(window, WM_CLOSE, 0, 0);
    Check(dialog.closes == 1 && dialog.IsEnded() && dialog.EndResult() == kCommandCancel,
          "the close box calls OnClose, which cancels");
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(kButton, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    SendMessageW(window, WM_CLOSE, 0, 0);
    // The one command counted here is that cancel from the first close. The click sent after the
    // end must add nothing, and the second WM_CLOSE must not raise closes to 2.
    Check(dialog.commands.size() == 1 && dialog.closes == 1, "nothing reaches an ended dialog");
}

void TestKeyboardInModalRun() {
    // Real key presses through the modal loop: Ctrl+C on the list, Tab to the next tab stop
    // in template order, Enter on the focused button, then Escape.
    RecordingDialog dialog;
    int focusAfterTab = 0;
    // Each action has its own step because injected keys are handled only when the modal loop runs
    // again. Reading the focus in the same step as the Tab press would still see the old control.
    // Escape comes last, as it ends the run.
    RunModalWith(dialog, {
                             [] { SetForegroundWindow(FindWindowW(nullptr, L"Sample")); },
                             [] { SetFocus(GetDlgItem(FindWindowW(nullptr, L"Sample"), kList)); },
                             [] { Key('C', true); },
                             [] { Key(VK_TAB); },
                             [&focusAfterTab] { focusAfterTab = GetDlgCtrlID(GetFocus()); },
                             [] { SetFocus(GetDlgItem(FindWindowW(nullptr, L"Sample"), kButton)); },
                             [] { Key(VK_RETURN); },
                             [] { Key(VK_ESCAPE); },
                         });
    // Tab is missing here because it only moves the focus and must not be reported as a command.
    const std::vector<std::pair<int, Notification>> expected = {{kList, Notification::CopyKey},
                                                                {kButton, Notification::Clicked},
                                                                {kCommandCancel, Notification::Clicked}};
    Check(dialog.commands == expected, "Ctrl+C, Enter and Escape reach OnCommand in order");
    Check(dialog.EndResult() == kCommandCancel, "Escape ends the run with Cancel");
    Check(focusAfterTab == kPlainList, "Tab moves to the next tab stop");
}

void TestEndDuringInitAndMissingTemplates() {
    RecordingDialog early;
    early.endInInit = true;
    // Nothing else would end this dialog: if End in OnInit were ignored, RunModal would wait
    // forever.
    const Result<int> result = early.RunModal();
    Check(result.ok() && *result == 7, "a dialog ended in OnInit returns at once");
    // FindWindowW also finds hidden windows, so a window that still exists passes as long as it is
    // not visible.
    Check(FindWindowW(nullptr, L"Sample") == nullptr || !IsWindowVisible(FindWindowW(nullptr, L"Sample")),
          "a dialog ended in OnInit is never shown");
    RecordingDialog missing(12345);
    Check(!missing.Create().ok(), "an unregistered template fails");
    RecordingDialog noMenu(kNoMenuDialog);
    Check(!noMenu.Create().ok(), "a template whose menu is not registered fails");
}

// Drives a dialog from the inside, because RunDialog blocks its caller: OnInit fills the edit and
// starts a timer, the timer posts an OK click, and OnCommand copies the text and ends the dialog.
// The results stay in the fields for the test to read afterwards.
class EchoHandler final : public DialogHandler {
public:
    bool OnInit(DialogWindow& dialog) override {
        dialog.SetItemText(kEdit, "h\xe9llo");  // é in the user's code page (Wine's is 1252)
        // The timer removes itself on its first tick, so just one click is posted. It goes to the
        // active window, which must be this dialog by then.
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            PostMessageW(GetActiveWindow(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        return true;
    }
    void OnCommand(DialogWindow& dialog, int id, Notification code) override {
        // Other commands may arrive too, and acting on one of them would end the dialog early.
        if (id != kCommandOk || code != Notification::Clicked) return;
        // Room for three UTF-16 units and the terminator, so the five-letter text is cut to its
        // first three and copied becomes 3.
        char16_t buffer[4];
        copied = dialog.CopyItemText(kEdit, buffer, 4);
        text = buffer;
        dialog.End(42);
        dialog.End(43);  // the first End counts
    }
    int copied = 0;
    std::u16string text;
};

void TestHandlerDialog() {
    EchoHandler handler;
    const Result<std::intptr_t> result = RunDialog(kBox, handler);
    Check(result.ok() && *result == 42, "RunDialog gives the handler's result");
    Check(handler.copied == 3 && handler.text == u"h\u00e9l", "CopyItemText gives UTF-16, cut to the buffer");
    EchoHandler unused;
    Check(!RunDialog(12345, unused).ok(), "RunDialog of an unregistered template fails");
}

void TestMessageBoxOwnedByMainDialog() {
    RecordingDialog main;
    (void)main.Create();
    // From here until SetMainDialog(nullptr) the framework refers to this local dialog, so it must
    // be cleared before the function returns.
    SetMainDialog(&main);
    static HWND owner, box;
    static wchar_t caption[64];
    owner = FindWindowW(nullptr, L"Sample");
    box = nullptr;
    // ShowMessage blocks, so the box has to be examined from a timer. It keeps ticking until the
    // box is found, then stops and posts OK to let ShowMessage return.
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        // #32770 is the system's class for dialogs, so the search can also hit the main dialog.
        // That window is passed over and the next tick tries again.
        HWND found = FindWindowW(L"#32770", nullptr);
        if (!found || found == owner) return;
        KillTimer(nullptr, id);
        box = found;
        GetWindowTextW(found, caption, 64);
        Check(GetWindow(found, GW_OWNER) == owner, "the message box is owned by the main dialog");
        PostMessageW(found, WM_COMMAND, IDOK, 0);
    });
    ShowMessage("Something failed");
    const std::wstring title(caption);
    Check(box != nullptr, "the message box showed");
    Check(title == L"dialog_framework_test", "the message box has the application title");
    SetMainDialog(nullptr);
    main.End(0);
}

void TestWaitKeepsTimersGoing() {
    static HANDLE event;
    // Manual reset keeps the event signalled after the wait has seen it. An auto-reset event would
    // be consumed by the wait, and the zero-timeout check below would fail.
    event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        SetEvent(event);
    });
    win32::WaitUntilSignalled(event);  // returns only if the timer's message was handled
    Check(WaitForSingleObject(event, 0) == WAIT_OBJECT_0, "the wait returns once the handle is signalled");
    CloseHandle(event);
}

// A handler that records every command and never ends the dialog itself.
class SilentHandler final : public DialogHandler {
public:
    bool OnInit(DialogWindow&) override { return true; }
    void OnCommand(DialogWindow&, int, Notification) override { ++commands; }
    int commands = 0;
};

// The program's end, from a timer inside each loop: an open message box closes, a handler
// dialog closes without a word to its handler, a wait is given up; after it, none opens.
void TestEndingGivesUpWhatIsOpen() {
    // Call this before the blocking call it is meant to interrupt: the timer message is handled by
    // whichever message loop runs next. It fires once.
    const auto endSoon = [] {
        SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            EndEverythingOpen();
        });
    };
    endSoon();
    ShowMessage("Ended while open");  // returns only once the box has closed
    Check(IsEnding(), "the end came while the box was open");
    // The ending state lasts until it is reset, and without this the next dialog would be refused
    // instead of opened and then closed.
    ResetEndingForTesting();

    SilentHandler handler;
    endSoon();
    const Result<std::intptr_t> result = RunDialog(kBox, handler);
    Check(result.ok() && handler.commands == 0, "the end closes a dialog without its handler");
    ResetEndingForTesting();

    // Nothing signals this event, so the waits on it can return only because the program is
    // ending.
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    endSoon();
    Check(!win32::WaitUntilSignalled(never), "the end gives a wait up");
    // No timer is started for this wait. It returns because the state set during the first one
    // still holds, as it must for the late dialog below.
    Check(!win32::WaitUntilSignalled(never), "no wait begins once the program is ending");
    CloseHandle(never);
    const Result<std::intptr_t> late = RunDialog(kBox, handler);
    Check(!late.ok() && late.error() == errors::kCancelled, "no dialog opens once the program is ending");
    ResetEndingForTesting();
}

void TestWaitHoldsInput() {
    // A key pressed during the wait reaches the edit only once the wait is over.
    RecordingDialog dialog;
    (void)dialog.Create();
    HWND window = FindWindowW(nullptr, L"Sample");
    static HWND edit;
    static HANDLE event;
    static int lengthDuringWait;
    edit = GetDlgItem(window, kEdit);
    event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Stays at -1 unless the inner timer has run, so the later check for 0 proves that the edit
    // was really measured during the wait.
    lengthDuringWait = -1;
    // Injected keys follow the foreground window and its focus, so without these two calls the A
    // could go elsewhere and the edit would be empty for the wrong reason.
    SetForegroundWindow(window);
    SetFocus(edit);
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        Key('A');
        // The second timer starts only after the key is sent. Half a second gives a key that was
        // wrongly let through time to show up in the edit before its length is read.
        SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR later, DWORD) {
            KillTimer(nullptr, later);
            lengthDuringWait = GetWindowTextLengthW(edit);
            SetEvent(event);
        });
    });
    win32::WaitUntilSignalled(event);
    CloseHandle(event);
    Check(lengthDuringWait == 0, "a key pressed during the wait is held");
    // The held key needs a message loop to arrive. This one stops as soon as the edit has text, or
    // after two seconds, so a lost key fails the check instead of hanging the test.
    const DWORD until = GetTickCount() + 2000;
    while (GetWindowTextLengthW(edit) == 0 && GetTickCount() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Turns the key press into the character message that the edit inserts; without it the
            // edit would stay empty.
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    Check(GetWindowTextLengthW(edit) == 1, "the held key is delivered after the wait");
    dialog.End(0);
}

class TestApp final : public Application {
public:
    // The tests run one after another on one thread and share the registered templates and the
    // caption "Sample", so each has to end its dialog before the next looks for a window.
    void Run() override {
        TestTemplateStyles();
        TestSortedListBox();
        TestIpAddressControl();
        TestCommandRouting();
        TestKeyboardInModalRun();
        TestEndDuringInitAndMissingTemplates();
        TestHandlerDialog();
        TestMessageBoxOwnedByMainDialog();
        TestWaitKeepsTimersGoing();
        TestWaitHoldsInput();
        TestEndingGivesUpWhatIsOpen();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Everything is registered before RunApplication, since the tests create their dialogs by id
    // from inside Run.
    RegisterDialog(kDialog, SampleDialog());
    RegisterMenu(kMenu, MenuTemplate{{{"&File", {{"E&xit", kMenuItem}}}}});
    DialogTemplate noMenu = SampleDialog();
    // No menu is registered under this id, so creating the dialog has to fail although the rest of
    // the template is valid.
    noMenu.menuId = 777;
    RegisterDialog(kNoMenuDialog, noMenu);
    DialogTemplate box = SampleDialog();
    // 0 means no menu, so this template can be opened without one being registered.
    box.menuId = 0;
    box.caption = "Box";
    RegisterDialog(kBox, box);
    RegisterIcon(kIcon, IconGroup{});
    TestApp app;
    RunApplication(app, argc, argv);
    std::printf("%d failed\n", failures);
    // 0 when every check passed, so a calling script can rely on the exit code.
    return failures;
}
