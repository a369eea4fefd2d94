#pragma once
// Reads a started client's output (its standard output and error, one pipe) on the
// user-interface thread, never blocking it, until the client has closed it, which it does by
// ending. What it reads goes on to this program's standard error, where the client's output
// went before; the first part of it is kept for the callback, which runs once at the end.
// Without an event loop nothing is read, and the client's writes fail.

#include "platform/posix/unique_fd.h"

#include <functional>
#include <string>

namespace platform {

void WatchClientOutput(UniqueFd output, std::function<void(const std::string&)> onEnded);

}  // namespace platform
