#include "platform/win32/winsock_start.h"

#include <winsock2.h>

namespace platform {

Status EnsureWinsock() {
    // Never cleaned up: the process's end releases it, and sockets may live until then.
    static const int started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(1, 1), &data);
    }();
    if (started != 0) return Error{started};
    return {};
}

}  // namespace platform
