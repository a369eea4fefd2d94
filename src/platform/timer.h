#pragma once
// A repeating timer on the user-interface thread: the callback runs between other events,
// every interval, from Start until Stop or destruction.

#include <functional>
#include <memory>

namespace platform {

class Timer {
public:
    explicit Timer(std::function<void()> callback);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start(int intervalMs);
    void Stop();
    bool IsActive() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
