#pragma once
// A moment in the user's time zone, as the calendar shows it. Unlike std::localtime, it
// keeps no shared buffer and does not read the zone's file again at every call.

#include <ctime>

namespace platform {

std::tm LocalTime(std::time_t time);

}  // namespace platform
