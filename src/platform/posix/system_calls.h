#pragma once
// The system calls of the POSIX backend whose failures the backend handles itself (an
// interrupted call retried, a short write continued, a full disk or a held port reported),
// made through one table so that a test can put a failing call in a real one's place. The
// table holds the real calls unless a test changes it; it is not guarded: tests change it
// while nothing else runs.

#include <sys/socket.h>
#include <sys/types.h>

namespace platform {

struct SystemCalls {
    ssize_t (*read)(int fd, void* buffer, size_t size);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*flock)(int fd, int operation);
    int (*bind)(int fd, const sockaddr* address, socklen_t length);
    ssize_t (*recvfrom)(int fd, void* buffer, size_t size, int flags, sockaddr* from,
                        socklen_t* fromLength);
    ssize_t (*sendto)(int fd, const void* data, size_t size, int flags, const sockaddr* to,
                      socklen_t toLength);
};

SystemCalls& Sys();

// The real calls, for a test to put back or to pass a call on to.
const SystemCalls& RealSystemCalls();

}  // namespace platform
