#pragma once
// The requests to end the program that the system sends (SIGTERM from a session manager or
// kill, SIGINT from Ctrl+C in a terminal, SIGHUP when that terminal closes), delivered as calls
// of a handler on the user-interface thread between other events, so the program can leave
// the way the user's Exit does.

#include <functional>
#include <memory>

namespace platform {

// While an object lives, the three signals call its handler instead of killing the process.
// One at a time; when it goes, the signals take their default action again.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> handler);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
