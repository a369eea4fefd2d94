#include "platform/qt/client_output_watch_qt.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// Enough for anything a client says about its start; a long session's log is passed on only.
constexpr std::size_t kKeptBytes = 64 * 1024;

// Lives as long as the client's output is open, at most as long as the application.
class OutputWatch : public QObject {
public:
    OutputWatch(UniqueFd output, std::function<void(const std::string&)> onEnded)
        : QObject(QCoreApplication::instance()), output_(std::move(output)),
          notifier_(output_.get(), QSocketNotifier::Read), onEnded_(std::move(onEnded)) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    }

private:
    void Read() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(output_.get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return;
            if (n <= 0) return End();
            PassOn(buffer, std::size_t(n));
        }
    }

    void PassOn(const char* data, std::size_t size) {
        // The program's own standard error may be gone: the client's words are then lost, as
        // they would have been without the watch.
        if (::write(STDERR_FILENO, data, size) < 0) {}
        if (kept_.size() < kKeptBytes) kept_.append(data, std::min(size, kKeptBytes - kept_.size()));
    }

    // The callback may open a modal box: this watch is done with before it runs.
    void End() {
        notifier_.setEnabled(false);
        output_.reset();
        deleteLater();
        const auto onEnded = std::move(onEnded_);
        const std::string output = std::move(kept_);
        if (onEnded) onEnded(output);
    }

    UniqueFd output_;
    QSocketNotifier notifier_;
    std::function<void(const std::string&)> onEnded_;
    std::string kept_;
};

}  // namespace

void WatchClientOutput(UniqueFd output, std::function<void(const std::string&)> onEnded) {
    if (!QCoreApplication::instance() || !output) return;
    ::fcntl(output.get(), F_SETFL, ::fcntl(output.get(), F_GETFL) | O_NONBLOCK);
    new OutputWatch(std::move(output), std::move(onEnded));  // owned by the application
}

}  // namespace platform
