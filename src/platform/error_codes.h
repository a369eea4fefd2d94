#pragma once
// The error codes that the layers above tell apart, by meaning. Each backend gives them its
// system's values; every other code is only shown.

#include <string>

namespace platform::errors {

extern const int kNotFound;         // no such file, key, value or program
extern const int kInvalidArgument;  // a value the operation refuses
extern const int kWouldBlock;       // nothing waiting on a non-blocking socket
extern const int kMessageTooLong;   // a datagram longer than the buffer
extern const int kAddressInUse;     // another program holds the port
extern const int kCancelled;        // a waited start given up because the program is ending
extern const int kUnidentified;     // a failure the system gave no code for

// The system's words for a code, for command-line tools.
std::string Describe(int code);

}  // namespace platform::errors
