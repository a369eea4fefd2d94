#pragma once
// Waiting for a descriptor without freezing the window. Inside a running application the
// event loop goes on meanwhile: windows repaint, the window manager gets its answers and
// sockets are read; the user's input is held back and delivered, in order, after the wait.
// Without an application it simply blocks.

namespace platform {

void WaitUntilReadable(int fd);

}  // namespace platform
