#pragma once
// A listed board's handle: what a list row holds to name its record. Handles are never
// reused within a run, so a row left over from before a Clear names no record at all.

#include <compare>
#include <cstdint>

namespace discovery {

struct BoardId {
    std::uint64_t serial = 0;
    friend constexpr auto operator<=>(const BoardId&, const BoardId&) = default;
};

}  // namespace discovery
