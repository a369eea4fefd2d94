// The signal handler only writes a byte into a pipe; a QSocketNotifier on its other end calls
// the handler on the user-interface thread.

#include "platform/posix/unique_fd.h"
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int signalWriteEnd = -1;  // for the handler, which may touch nothing else

extern "C" void NoteSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalWriteEnd, &byte, 1);  // a full pipe has enough
    errno = saved;
}

}  // namespace

struct TerminationSignals::Impl {
    UniqueFd readEnd;
    UniqueFd writeEnd;
    std::function<void()> handler;
    // Declared after the pipe it watches, so it goes first.
    std::optional<QSocketNotifier> notifier;
    struct sigaction previous[3];
};

TerminationSignals::TerminationSignals(std::function<void()> handler) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the defaults stay
    impl_->readEnd.reset(ends[0]);
    impl_->writeEnd.reset(ends[1]);
    signalWriteEnd = ends[1];
    impl_->notifier.emplace(static_cast<qintptr>(ends[0]), QSocketNotifier::Read);
    QObject::connect(&*impl_->notifier, &QSocketNotifier::activated, &*impl_->notifier, [impl = impl_.get()] {
        char bytes[16];
        while (::read(impl->readEnd.get(), bytes, sizeof bytes) > 0) {}
        if (impl->handler) impl->handler();
    });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &impl_->previous[i]);
}

TerminationSignals::~TerminationSignals() {
    if (!impl_->notifier) return;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &impl_->previous[i], nullptr);
    signalWriteEnd = -1;
}

}  // namespace platform
