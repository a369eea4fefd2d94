#pragma once
// Driving the real windows of a view from a test: steps taken one at a time from a timer
// while the view's loop (or any loop nested in it: a menu, a message box, a dialog) runs,
// real key presses and clicks through the system's input, and the controls found by their
// place in the layout, which is their order among the window's children.

#include "ui/win32/window_layout_win32.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using Step = std::function<void()>;

// Calls run and, while it runs, takes the steps one by one, each once the input of the one
// before has been handled (the timer's message comes only when no other is waiting). Should
// run not have returned a good while after the last step, stuck runs once, so that a broken
// view fails the test instead of hanging it.
void RunWithSteps(const std::function<void()>& run, std::vector<Step> steps, const Step& stuck);

// A key pressed and released, with Ctrl or Shift (or both) held when asked (VK_CONTROL, VK_SHIFT).
void PressKey(WORD key, WORD modifier = 0, WORD secondModifier = 0);
// One click, or two, of the left button at the point of the window's client area.
void Click(HWND window, POINT at);
void DoubleClick(HWND window, POINT at);
// The dialog manager's way to move the focus, as Tab does.
void FocusControl(HWND dialog, HWND control);

// The window's child made from the layout's control of that part; null when there is none.
HWND ControlOf(HWND window, const ui::WindowLayout& layout, ui::ControlPart part);
// The layout's part of one of the window's children; None when it is no control of the layout.
ui::ControlPart PartOf(HWND window, const ui::WindowLayout& layout, HWND control);

std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);
// The visible pop-up menu of the thread, or null.
HMENU OpenPopupMenu();
std::vector<std::wstring> ItemTexts(HMENU menu);
