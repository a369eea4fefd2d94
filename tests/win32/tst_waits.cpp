// Waiting for a handle in the Win32 backend: the window's events go on meanwhile, the user's
// input is held until the wait is over, and the program's end gives up a wait and a box.

#include "platform/message_box.h"
#include "platform/program_end.h"
#include "platform/win32/readable_wait_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

HANDLE event;

TEST(Wait, KeepsTimersGoing) {
    event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        SetEvent(event);
    });
    // Returns only if the timer's message was handled.
    EXPECT_TRUE(platform::win32::WaitUntilSignalled(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    CloseHandle(event);
}

void PressKey(WORD key) {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

void HandleMessagesFor(DWORD ms) {
    const DWORD until = GetTickCount() + ms;
    while (GetTickCount() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

HWND edit;
int lengthDuringWait;

// A key pressed during the wait reaches the edit field only once the wait is over.
TEST(Wait, HoldsTheUsersInputUntilItIsOver) {
    HWND window = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 60,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    edit = window;
    SetForegroundWindow(window);
    SetFocus(edit);
    HandleMessagesFor(200);
    event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    lengthDuringWait = -1;
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        SetForegroundWindow(edit);  // the key goes to the foreground window's focus
        PressKey('A');
        SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR later, DWORD) {
            KillTimer(nullptr, later);
            lengthDuringWait = GetWindowTextLengthW(edit);
            SetEvent(event);
        });
    });
    platform::win32::WaitUntilSignalled(event);
    CloseHandle(event);
    EXPECT_EQ(lengthDuringWait, 0);
    const DWORD until = GetTickCount() + 2000;
    while (GetWindowTextLengthW(edit) == 0 && GetTickCount() < until) HandleMessagesFor(10);
    EXPECT_EQ(GetWindowTextLengthW(edit), 1);
    DestroyWindow(window);
}

void EndSoon() {
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        platform::EndEverythingOpen();
    });
}

// The program's end, from a timer inside each loop: an open message box closes, a wait is
// given up, and none begins after it.
TEST(Wait, TheProgramsEndGivesUpWhatIsOpen) {
    EndSoon();
    platform::ShowMessage("Ended while open");  // returns only once the box has closed
    EXPECT_TRUE(platform::IsEnding());
    platform::ResetEndingForTesting();

    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EndSoon();
    EXPECT_FALSE(platform::win32::WaitUntilSignalled(never));
    EXPECT_FALSE(platform::win32::WaitUntilSignalled(never));  // none begins once ending
    CloseHandle(never);
    platform::ResetEndingForTesting();
}

}  // namespace
