#pragma once
// The Windows command line of each client start, exactly as the program's users know it
// ("telnet.exe 192.168.1.20", "net use "\\dev1" /delete"), and whether its values may go
// into one: a value that its client would read as an option, or that would split the line
// or reach the command interpreter, is refused.

#include "platform/process.h"
#include "platform/result.h"

#include <string>

namespace platform {

struct ClientCommandLine {
    std::string text;  // what a user would type at the command prompt
};

// kInvalidArgument for a refused value (the text is composed all the same, for the message).
Status ComposeClientCommandLine(const ClientStart& start, ClientCommandLine* line);

// A program of the user's own: each word quoted as the C runtime splits a command line, so
// that every argument arrives as given. kInvalidArgument (the text composed all the same) for
// no program, a name that a quotation mark would cut, a zero byte in any word, and a batch
// file, whose arguments the command interpreter would read.
Status ComposeProgramCommandLine(const ProgramStart& start, ClientCommandLine* line);

}  // namespace platform
