#pragma once
// Starting the client programs. A command line is split into words by the classic rules
// (blanks separate; quotation marks group and are removed; backslashes count only before a
// quotation mark). Its head word names the program, which this system maps to its own client
// (a table inside the layer). Nothing is ever run through a shell. A program with
// CREATE_NEW_CONSOLE gets a terminal window of its own.

#include <cstdint>
#include <string>

namespace platform {

constexpr std::uint32_t STARTF_USESHOWWINDOW = 0x1;
constexpr std::uint32_t STARTF_USESIZE = 0x2;
constexpr std::uint32_t STARTF_USEPOSITION = 0x4;
constexpr int SW_SHOW = 5;
constexpr std::uint32_t CREATE_NEW_CONSOLE = 0x10;

struct StartupInfo {
    std::uint32_t flags = 0;
    int x = 0, y = 0;          // with STARTF_USEPOSITION: the window's upper left corner, pixels
    int xSize = 0, ySize = 0;  // with STARTF_USESIZE: a console's columns and rows
    int showWindow = 0;
    std::string title;         // a new console's title; empty: the terminal's own
};

// Starts the program and returns at once; afterwards the program is not this process's child
// and nothing of it is held. False when it could not be started, with the error code as the
// last error (2 for a program that is not found, before any window opens).
bool StartProcess(const std::string& commandLine, std::uint32_t creationFlags,
                  const StartupInfo& startup);

// Starts the program and waits until it has ended (and its terminal window with it).
// False, at once, when it could not be started (last error set); its exit status is not read.
bool RunProcessAndWait(const std::string& commandLine, std::uint32_t creationFlags,
                       const StartupInfo& startup);

// Runs a command pipeline hidden and waits for it, as the system's command interpreter
// would; returns its exit status (non-zero when it could not run). The one form this system
// knows is "PROGRAM ARGS | find \"TEXT\"": 0 when a line of the program's output contains
// TEXT, compared case-sensitively.
int RunSystemCommand(const std::string& commandLine);

}  // namespace platform
