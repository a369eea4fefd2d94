#pragma once
// What the console control handler of stop_signals_win32.cpp leaves for the receiver's wait.

namespace platform {

// True once per stop request that no wait has taken yet.
bool TakeStopRequest();

}  // namespace platform
