/*
 * Judges a name in one forward pass, keeping only the length so far, the current label's length
 * and the previous character.
 */
#include "sessions/host_name.h"

#include <cstddef>

namespace sessions {

namespace {

// Counts dots too, so no label can exceed 63 either.
constexpr std::size_t kMaxHostNameLength = 63;

bool IsLabelCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool IsValidHostName(const char* text) {
    if (!text) return false;
    std::size_t length = 0;
    std::size_t labelLength = 0;
    char previous = '.';  // the name starts as if after a dot
    for (; text[length] != '\0'; ++length) {
        // A 63-character name meets its terminator at index 63 and never gets here.
        if (length == kMaxHostNameLength) return false;
        const char c = text[length];
        if (c == '.') {
            if (labelLength == 0 || previous == '-') return false;  // empty label, or ends in '-'
            labelLength = 0;
        } else {
            if (!IsLabelCharacter(c)) return false;
            if (labelLength == 0 && c == '-') return false;
            ++labelLength;
        }
        previous = c;
    }
    // Catches what no following dot exposed: "dev." leaves an empty label, "dev-" a final hyphen.
    return length > 0 && labelLength > 0 && previous != '-';
}

}  // namespace sessions
