#pragma once
// Waiting for a descriptor without freezing the window. Inside a running application the
// event loop goes on meanwhile: windows repaint, the window manager gets its answers and
// sockets are read; the user's input is held back and delivered, in order, after the wait.
// Without an application it simply blocks.

namespace platform {

// True once the descriptor is readable; false when the program's end gave the wait up
// (program_end.h), or found it ending before the wait began.
bool WaitUntilReadable(int fd);

}  // namespace platform
