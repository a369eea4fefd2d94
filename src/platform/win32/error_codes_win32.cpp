/*
 * Gives the portable error constants their Windows values, taken from both the Winsock and the
 * system ranges, and turns a code into text through the system's own message table.
 */
#include "platform/error_codes.h"

#include <winsock2.h>
#include <windows.h>

namespace platform::errors {

const int kNotFound = ERROR_FILE_NOT_FOUND;
const int kInvalidArgument = ERROR_INVALID_PARAMETER;
const int kWouldBlock = WSAEWOULDBLOCK;
const int kMessageTooLong = WSAEMSGSIZE;
const int kAddressInUse = WSAEADDRINUSE;
const int kCancelled = ERROR_CANCELLED;
const int kUnidentified = ERROR_UNIDENTIFIED_ERROR;

std::string Describe(int code) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer in text, hence the cast of its address, and
    // LocalFree must release it after the copy.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // Without a system text the number itself is shown, as in "error 5000000".
    if (length == 0 || text == nullptr) return "error " + std::to_string(code);
    std::string described(text, length);
    LocalFree(text);
    // The system's texts end with a line break that a caller's own line would double.
    while (!described.empty() && (described.back() == '\n' || described.back() == '\r' ||
                                  described.back() == ' '))
        described.pop_back();
    return described;
}

}  // namespace platform::errors
