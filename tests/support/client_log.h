#pragma once
// The log the stand-in client programs append to: one record per run, the name the stub was
// started under, then its arguments. A record is the fields joined by 0x1F and ended by 0x1E
// and a newline, written with one append, so records of stubs running at once never mix.

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

struct Invocation {
    std::string program;             // the name the stub was started under
    std::vector<std::string> args;   // argv[1..], exactly as received
    bool operator==(const Invocation&) const = default;
};

// Readable test failure output: program then its arguments, each quoted.
void PrintTo(const Invocation& invocation, std::ostream* out);

class ClientLog {
public:
    explicit ClientLog(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // Every complete record so far, oldest first.
    std::vector<Invocation> read() const;
    // Polls until at least count records exist or the timeout passes; returns what is there.
    std::vector<Invocation> waitFor(std::size_t count,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void clear();

private:
    std::string path_;
};
