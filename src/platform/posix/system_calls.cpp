/*
 * Sys() hands out one shared, changeable table, copied from the constant real one on its first
 * call.
 */
#include "platform/posix/system_calls.h"

#include <sys/file.h>
#include <unistd.h>

namespace platform {

const SystemCalls& RealSystemCalls() {
    static const SystemCalls real{::read, ::write, ::flock, ::bind, ::recvfrom, ::sendto};
    return real;
}

SystemCalls& Sys() {
    static SystemCalls calls = RealSystemCalls();
    return calls;
}

}  // namespace platform
