#include "sessions/console_launch.h"

#include "sessions/client_start.h"

#include <cstdarg>
#include <cstdio>

namespace sessions {

namespace {

std::string ComposeBounded(const char* format, std::va_list values) {
    // vsnprintf writes at most size - 1 characters and a zero, so a longer text is cut
    // after its 254th character without notice.
    char buffer[kMaxComposedLength + 1];
    // A formatting error gives an empty text, so the buffer is not read in that case.
    if (std::vsnprintf(buffer, sizeof buffer, format, values) < 0) return std::string();
    return std::string(buffer);
}

}  // namespace

std::string ComposeMessage(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    std::string text = ComposeBounded(format, values);
    va_end(values);
    return text;
}

LaunchResult LaunchClientProgram(ClientKind kind, const std::string& host,
                                 const std::string& user, const ConsoleLaunchProfile& profile) {
    ClientStart start;
    start.kind = kind;
    start.host = host;
    start.user = user;
    return LaunchClientProgram(start, profile);
}

LaunchResult LaunchClientProgram(ClientStart start, const ConsoleLaunchProfile& profile) {
    start.console = profile.console;
    start.waited = profile.waited;
    start.deadline = profile.deadline;
    return sessions::StartClient(start);
}

std::string DetailedFailure(const char* format, const LaunchResult& result) {
    const std::string composed = ComposeMessage(format, result.command.c_str(), result.error());
    return ComposeMessage("%s (%s)", composed.c_str(), result.reason.c_str());
}

}  // namespace sessions
