// The program's end and the loops it gives up, the same on every backend.

#include "platform/program_end.h"

#include "platform/open_loop.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
bool ending = false;

std::vector<OpenLoop*>& OpenLoops() {
    static std::vector<OpenLoop*> loops;
    return loops;
}
}  // namespace

OpenLoop::OpenLoop(std::function<void()> giveUp) : giveUp_(std::move(giveUp)) {
    OpenLoops().push_back(this);
}

OpenLoop::~OpenLoop() {
    auto& loops = OpenLoops();
    loops.erase(std::remove(loops.begin(), loops.end(), this), loops.end());
}

void EndEverythingOpen() {
    ending = true;
    // Innermost first. A give-up only closes and asks its loop to return (the loops return
    // later, as the stack unwinds); one gone meanwhile is passed over all the same.
    const std::vector<OpenLoop*> loops = OpenLoops();
    for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
        OpenLoop* loop = *it;
        const auto& open = OpenLoops();
        if (std::find(open.begin(), open.end(), loop) == open.end() || loop->givenUp_) continue;
        loop->givenUp_ = true;
        if (loop->giveUp_) loop->giveUp_();
    }
}

bool IsEnding() { return ending; }

void ResetEndingForTesting() { ending = false; }

}  // namespace platform
