#include "platform/stop_signals.h"

#include <signal.h>

#include <cerrno>

namespace platform {

namespace {

volatile sig_atomic_t stopRequested = 0;

void NoteStop(int) { stopRequested = 1; }

}  // namespace

Status HoldStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait must return
    // Held back first, so no signal finds the handler set but the mask not yet.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    if (::sigprocmask(SIG_BLOCK, &held, nullptr) != 0 || ::sigaction(SIGINT, &action, nullptr) != 0 ||
        ::sigaction(SIGTERM, &action, nullptr) != 0)
        return Error{errno};
    return {};
}

bool StopRequested() { return stopRequested != 0; }

}  // namespace platform
