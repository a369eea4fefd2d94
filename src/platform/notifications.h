#pragma once
// A desktop notification: a short title and body that the desktop shows for a while without
// the user looking at the window (the freedesktop notification service on Linux, a balloon of
// the notification area on Windows). Showing one never blocks and never opens a box.

#include "platform/result.h"

#include <string>

namespace platform {

// Hands the notification to the desktop's service, texts in the program's 8-bit encoding.
// Success: the service took it (it may still decide not to show it). Failure: there is no
// service (no session bus, no notification area, nobody owning the name); nothing was shown.
Status ShowDesktopNotification(const std::string& title, const std::string& body);

}  // namespace platform
