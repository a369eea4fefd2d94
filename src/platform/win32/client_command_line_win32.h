#pragma once
// The Windows command line of a program start, the one place it is composed: each word quoted
// as the C runtime splits a command line, so that every argument arrives as given, and the
// arguments the start names shown in quotation marks as their users write them
// ("net use "\\dev1" /delete"). Nothing parses it back.

#include "platform/process.h"
#include "platform/result.h"

#include <string>

namespace platform {

struct ClientCommandLine {
    std::string text;  // what a user would type at the command prompt
};

// kInvalidArgument (the text composed all the same) for no program, a name that a quotation
// mark would cut, a zero byte in any word, and a batch file, whose arguments the command
// interpreter would read.
Status ComposeProgramCommandLine(const ProgramStart& start, ClientCommandLine* line);

// A word in the quotation marks the C runtime undoes (command_text_win32.cpp).
std::string QuotedWord(const std::string& word);

}  // namespace platform
