/*
 * Turns a hidden window's WM_TIMER messages into callback calls, made on the thread that
 * dispatches that window's messages. Start arms the timer and records in the active flag whether
 * SetTimer succeeded; the message handler checks that flag before each call.
 */
#include "platform/timer.h"

#include "platform/win32/hidden_window_win32.h"

namespace platform {

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

struct Timer::Impl {
    explicit Impl(std::function<void()> onTick)
        : window([this](UINT message, WPARAM, LPARAM) {
              if (message == WM_TIMER && active) this->callback();
          }),
          callback(std::move(onTick)) {}

    HiddenWindow window;
    std::function<void()> callback;
    bool active = false;
};

Timer::Timer(std::function<void()> callback) : impl_(std::make_unique<Impl>(std::move(callback))) {}
Timer::~Timer() { Stop(); }

void Timer::Start(int intervalMs) {
    // A second start only changes the interval, as SetTimer does with the same id.
    impl_->active = SetTimer(impl_->window.handle(), kTimerId,
                             static_cast<UINT>(intervalMs < 0 ? 0 : intervalMs), nullptr) != 0;
}

void Timer::Stop() {
    // KillTimer does not remove a WM_TIMER already queued; clearing the flag makes the handler
    // drop it.
    if (impl_->active) KillTimer(impl_->window.handle(), kTimerId);
    impl_->active = false;
}

bool Timer::IsActive() const { return impl_->active; }

}  // namespace platform
