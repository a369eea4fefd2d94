#pragma once
// Waiting for a handle (a process, an event) without freezing the windows: paint, timers,
// socket notifications and sent messages go on being handled; the user's input stays queued
// and is delivered, in order, after the wait.

#include <windows.h>

namespace platform::win32 {

void WaitUntilSignalled(HANDLE handle);

}  // namespace platform::win32
