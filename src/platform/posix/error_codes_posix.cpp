/*
 * Maps the program's error codes to errno values, so codes taken from errno compare directly with
 * them and Describe can pass either to strerror.
 */
#include "platform/error_codes.h"

#include <cerrno>
#include <cstring>

namespace platform::errors {

const int kNotFound = ENOENT;
const int kInvalidArgument = EINVAL;
const int kWouldBlock = EWOULDBLOCK;
const int kMessageTooLong = EMSGSIZE;
const int kAddressInUse = EADDRINUSE;
const int kCancelled = ECANCELED;
const int kUnidentified = EIO;

std::string Describe(int code) { return std::strerror(code); }

}  // namespace platform::errors
