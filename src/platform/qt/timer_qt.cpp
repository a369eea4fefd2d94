/*
 * Repeats a callback through a QTimer kept behind the header's Impl pointer.
 */
#include "platform/timer.h"

#include <QTimer>

namespace platform {

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer(std::function<void()> callback) : impl_(std::make_unique<Impl>()) {
    QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, std::move(callback));
}

Timer::~Timer() = default;

// On a running timer this drops the current wait and begins a new one.
void Timer::Start(int intervalMs) { impl_->timer.start(intervalMs); }
void Timer::Stop() { impl_->timer.stop(); }
bool Timer::IsActive() const { return impl_->timer.isActive(); }

}  // namespace platform
