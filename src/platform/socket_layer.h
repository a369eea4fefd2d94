#pragma once
// Start of the socket layer.

#include "platform/result.h"

namespace platform {

// Succeeds when IPv4 datagram sockets can be had.
Status StartSocketLayer();

}  // namespace platform
