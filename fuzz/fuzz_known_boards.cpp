// Any bytes as a known-boards file: either damage and no boards, or at most the bound of
// boards whose texts stay terminated within their fields; and what is read, written again,
// reads back the same and writes the same text.
#include "discovery/known_boards.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void CheckTerminated(const char (&field)[64]) {
    if (!std::memchr(field, '\0', sizeof field)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const discovery::KnownBoardsText parsed = discovery::ParseKnownBoards(text);
    if (parsed.damage) {
        if (!parsed.boards.empty() || parsed.damage->rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    if (parsed.boards.size() > discovery::kMaxKnownBoards) std::abort();
    for (const discovery::KnownBoard& board : parsed.boards) {
        CheckTerminated(board.record.ident);
        CheckTerminated(board.record.deviceName);
        CheckTerminated(board.record.deviceInfo);
    }
    const std::string written = discovery::FormatKnownBoards(parsed.boards);
    const discovery::KnownBoardsText again = discovery::ParseKnownBoards(written);
    if (again.damage || again.boards.size() != parsed.boards.size()) std::abort();
    if (discovery::FormatKnownBoards(again.boards) != written) std::abort();
    return 0;
}
