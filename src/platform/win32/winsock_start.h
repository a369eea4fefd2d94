#pragma once
// Winsock wants WSAStartup before any socket call; the sockets of the command-line tools start
// it themselves, once per process, since nothing else does it for them.

#include "platform/result.h"

namespace platform {

Status EnsureWinsock();

}  // namespace platform
