#pragma once
// How a start is described to the user: the command as it would be typed at a shell, and the
// words that go with an error code.

#include "platform/process.h"

#include <string>
#include <vector>

namespace platform {

// The words joined by blanks; a word holding anything but plain characters is quoted as a
// shell would need it.
std::string CommandText(const std::vector<std::string>& words);

// Which program a failed start concerns, for the words of its reason.
struct StartFailure {
    int error = 0;
    std::string program;  // the client, or the terminal when that is what is missing
    std::string package;  // the Debian package that brings it
};

// The report of a start that failed: its code as the last error, and a reason a user can act
// on ("no such program: install the telnet package").
StartReport FailedStart(const StartFailure& failure, const std::string& command);

}  // namespace platform
