#pragma once
// The password, asked once on the terminal with echo off and held in memory only: wiped when
// forgotten or destroyed, never copied into a growing buffer. Not a terminal (a pipe): the
// line is read as it comes.

#include <cstddef>
#include <string_view>

class PasswordPrompt {
public:
    explicit PasswordPrompt(std::string_view question) : question_(question) {}
    ~PasswordPrompt() { Forget(); }
    PasswordPrompt(const PasswordPrompt&) = delete;
    PasswordPrompt& operator=(const PasswordPrompt&) = delete;

    // The password, asked the first time and kept after; false when none could be read (the
    // input ended).
    bool Get(std::string_view* password);
    // Wipes it; the next Get asks again.
    void Forget();

private:
    bool Ask();

    std::string_view question_;
    // gio reads each answer with fgets into 256 bytes: a longer one would arrive cut.
    char text_[255] = {};
    std::size_t length_ = 0;
    bool known_ = false;
};
