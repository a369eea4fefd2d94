#include "platform/socket_layer.h"

#include "platform/win32/winsock_start.h"

namespace platform {

// Winsock 1.1 has all that the listener uses: datagram sockets and WSAAsyncSelect.
Status StartSocketLayer() { return EnsureWinsock(); }

}  // namespace platform
