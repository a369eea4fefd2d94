#pragma once
// Starting a client program for a device: the start described as data, the one shared set of
// start-up parameters, and the words a failed start is reported in. Unless a variant of the
// profile asks for it, nothing waits for the program and nothing of it is held once started.

#include "sessions/client_start.h"
#include "sessions/outcome.h"

#include <cstddef>
#include <optional>
#include <string>

namespace sessions {

#if defined(__GNUC__)
#define TARNLIGHT_PRINTF_FORMAT(formatIndex, firstArg) \
    __attribute__((format(printf, formatIndex, firstArg)))
#else
#define TARNLIGHT_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// Composed messages hold at most this many characters.
constexpr std::size_t kMaxComposedLength = 254;

// The start-up parameters of a launch; every object is a fresh copy. A console program gets a
// console window of its own, shown at once with its upper left corner at 500,100, titled with
// its command.
struct ConsoleLaunchProfile {
    platform::ConsoleWindow console{true, "", std::nullopt, platform::ScreenPosition{500, 100}};
    bool waited = false;
    std::optional<platform::Deadline> deadline;  // none: the backend's own limit
};

// What the start did: see platform::StartReport. Its command is what this system really
// runs, which is what a failure message shows.
using LaunchResult = platform::StartReport;

// printf conventions; the result is cut after its 254th character. Outside text (host,
// user, command) is only ever passed as the value of a %s, never as the format.
std::string ComposeMessage(const char* format, ...) TARNLIGHT_PRINTF_FORMAT(1, 2);

// Starts the client for the host (and user) with the profile, a fresh one unless given.
LaunchResult LaunchClientProgram(ClientKind kind, const std::string& host,
                                 const std::string& user,
                                 const ConsoleLaunchProfile& profile = ConsoleLaunchProfile());
// The same for a start that carries more (the remote desktop's certificate watch); the profile
// gives its console window and whether it is waited for.
LaunchResult LaunchClientProgram(ClientStart start,
                                 const ConsoleLaunchProfile& profile = ConsoleLaunchProfile());

// A failed start as the user is told of it: a format holding one %s and, after it, one %d,
// filled with the command that was really tried and the error code, followed by the reason in
// words.
std::string DetailedFailure(const char* format, const LaunchResult& result);

}  // namespace sessions
