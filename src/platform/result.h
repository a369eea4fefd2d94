#pragma once
// What a platform operation gives back: its value, or the code of the error that stopped it.
// Codes are the system's own (errno values on Linux, Win32 or Winsock codes on Windows), the
// numbers that messages show after "Error:"; error_codes.h names the few the layers act on.
// A failure always carries a non-zero code: 0 means success, so an Error never holds it.

#include "platform/error_codes.h"

#include <utility>
#include <variant>

namespace platform {

class Error {
public:
    // A code of 0 (errno or the last error read after a call that did not set it) still
    // stands for a failure: it becomes errors::kUnidentified.
    explicit Error(int code) : code_(code != 0 ? code : errors::kUnidentified) {}
    int code() const { return code_; }

private:
    int code_;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, error) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only on success.
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    // 0 on success.
    int error() const { return ok() ? 0 : std::get<1>(state_).code(); }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : code_(error.code()) {}

    bool ok() const { return code_ == 0; }
    explicit operator bool() const { return ok(); }
    int error() const { return code_; }

private:
    int code_ = 0;
};

using Status = Result<void>;

}  // namespace platform
