#pragma once
// Starting a client program for a device: the start described as data, the one shared set of
// start-up parameters, and the two ways a failed start is reported. It never waits for the
// program and holds nothing of it once started.

#include "platform/process.h"

#include <cstdint>
#include <string>

#if defined(__GNUC__)
#define TARNLIGHT_PRINTF_FORMAT(formatIndex, firstArg) \
    __attribute__((format(printf, formatIndex, firstArg)))
#else
#define TARNLIGHT_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// Composed messages hold at most this many characters.
constexpr std::size_t kMaxComposedLength = 254;

// The start-up parameters of a launch; every object is a fresh copy.
struct ConsoleLaunchProfile {
    platform::StartupInfo startup{
        platform::STARTF_USESHOWWINDOW | platform::STARTF_USEPOSITION,
        500, 100,  // upper left corner of the program's first window
        0, 0,      // no size
        platform::SW_SHOW,
        "",        // the new console's title
    };
    std::uint32_t creationFlags = platform::CREATE_NEW_CONSOLE;
};

// What the start did: see platform::StartReport. Its command is what this system really
// runs, which is what a failure message shows.
using LaunchResult = platform::StartReport;

// printf conventions; the result is cut after its 254th character. Outside text (host,
// user, command) is only ever passed as the value of a %s, never as the format.
std::string ComposeMessage(const char* format, ...) TARNLIGHT_PRINTF_FORMAT(1, 2);

// Starts the client with a fresh ConsoleLaunchProfile and returns at once.
LaunchResult LaunchClientProgram(const platform::ClientStart& start);

// Fixed form: the caller's own text, no error code.
void ShowFixedFailure(const char* text);
// Detailed form: a format holding one %s and, after it, one %d, filled with the command that
// was really tried and the error code, followed by the reason in words.
void ShowDetailedFailure(const char* format, const LaunchResult& result);
