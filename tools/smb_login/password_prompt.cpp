#include "password_prompt.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

// Echo off while alive, when standard input is a terminal.
class EchoOff {
public:
    EchoOff() {
        if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (!active_) return;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
        std::fputs("\n", stdout);  // the Return typed was not echoed
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

}  // namespace

bool PasswordPrompt::Get(std::string_view* password) {
    if (!known_ && !Ask()) return false;
    *password = std::string_view(text_, length_);
    return true;
}

void PasswordPrompt::Forget() {
    ::explicit_bzero(text_, sizeof text_);
    length_ = 0;
    known_ = false;
}

bool PasswordPrompt::Ask() {
    Forget();
    std::fwrite(question_.data(), 1, question_.size(), stdout);
    std::fflush(stdout);
    const EchoOff echoOff;
    // Byte by byte from the descriptor: stdio would keep a copy in its buffer.
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (n == 0 && length_ == 0)) return false;
        if (n == 0 || c == '\n') break;
        if (length_ < sizeof text_) text_[length_++] = c;
        c = 0;
    }
    known_ = true;
    return true;
}
