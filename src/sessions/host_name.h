#pragma once
namespace sessions {

// The rule a device's host name must pass before it enters a store path, a client's arguments or
// a message: RFC 1123 syntax, 1 to 63 characters.

// Labels of ASCII letters, digits and hyphens, separated by single dots, none beginning or
// ending with a hyphen. Reads at most 64 characters, so an unterminated record field fails.
bool IsValidHostName(const char* text);

}  // namespace sessions
