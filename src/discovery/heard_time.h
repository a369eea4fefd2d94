#pragma once
// When a board was heard: wall-clock time, so that it can be shown, exported and remembered
// across runs. The clock is given to whoever stamps or judges times, so tests can set it.

#include <chrono>
#include <functional>

namespace discovery {

using HeardTime = std::chrono::system_clock::time_point;
using Clock = std::function<HeardTime()>;

inline Clock SystemClock() {
    return [] { return std::chrono::system_clock::now(); };
}

}  // namespace discovery
