#pragma once
// Waiting for a handle (a process, an event) without freezing the windows: paint, timers,
// socket notifications and sent messages go on being handled; the user's input stays queued
// and is delivered, in order, after the wait.

#include <windows.h>

namespace platform::win32 {

// True once the handle is signalled; false when the program's end gave the wait up
// (program_end.h), or found it ending before the wait began.
bool WaitUntilSignalled(HANDLE handle);

}  // namespace platform::win32
