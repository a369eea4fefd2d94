#pragma once
// Reading and writing a whole text through an open descriptor, past short reads and writes
// and interrupted calls.

#include "platform/result.h"

#include <cstddef>
#include <limits>
#include <string>

namespace platform {

// Everything up to the end; EFBIG as soon as it grows past maxSize.
Result<std::string> ReadWhole(int fd, std::size_t maxSize = std::numeric_limits<std::size_t>::max());

Status WriteWhole(int fd, const std::string& text);

}  // namespace platform
