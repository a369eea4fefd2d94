#include "platform/posix/unique_fd.h"
#include "platform/socket_layer.h"

#include <sys/socket.h>

#include <cerrno>

namespace platform {

Status StartSocketLayer() {
    // There is nothing to start on POSIX; what the start promises is that IPv4 datagram
    // sockets can be had, so make one and give it back.
    const UniqueFd probe(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!probe) return Error{errno};
    return {};
}

}  // namespace platform
