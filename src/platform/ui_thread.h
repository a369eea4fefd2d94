#pragma once
// Work handed from another thread (a library's network loop) to the user-interface thread.

#include <functional>

namespace platform {

// Runs work on the user-interface thread, between other events, soon. Safe from any thread.
void PostToUiThread(std::function<void()> work);

}  // namespace platform
