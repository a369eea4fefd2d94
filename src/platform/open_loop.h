#pragma once
// For the backends: a nested loop that waits for the user or for a program (a message box, a
// handler-driven dialog, a waited start) stands in this list while it runs, so that the
// program's end (program_end.h) can give it up. Innermost last.

#include <functional>

namespace platform {

class OpenLoop {
public:
    // giveUp closes the box or ends the loop; it runs at most once, on the end's call.
    explicit OpenLoop(std::function<void()> giveUp);
    ~OpenLoop();
    OpenLoop(const OpenLoop&) = delete;
    OpenLoop& operator=(const OpenLoop&) = delete;

    bool givenUp() const { return givenUp_; }

private:
    friend void EndEverythingOpen();
    std::function<void()> giveUp_;
    bool givenUp_ = false;
};

}  // namespace platform
