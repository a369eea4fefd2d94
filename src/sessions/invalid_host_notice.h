#pragma once
namespace sessions {

// The notice shown when a device's host name fails IsValidHostName (Remote Desk and SMB).
// It never repeats the name, which may hold anything.

inline constexpr const char* kInvalidHostNotice =
    "The selected device's host name is not a valid host name. No session was started.";

}  // namespace sessions
