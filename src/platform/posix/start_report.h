#pragma once
// How a failed start is described to the user: the words that go with its error code.

#include "platform/process.h"

#include <string>

namespace platform {

// Which program a failed start concerns, for the words of its reason.
struct StartFailure {
    int error = 0;
    std::string program;  // the client, or the terminal when that is what is missing
    std::string package;  // the Debian package that brings it; empty: none is known
};

// The report of a start that failed: its code, and a reason a user can act on ("no such
// program: install the telnet package"). The error must not be 0.
StartReport FailedStart(const StartFailure& failure, const std::string& command);

}  // namespace platform
