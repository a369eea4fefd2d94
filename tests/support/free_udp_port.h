#pragma once
// A UDP port that nobody holds right now, for a listener under test.

#include <cstdint>

std::uint16_t FreeUdpPort();
