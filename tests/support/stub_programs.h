#pragma once
// A temporary folder of stand-in client programs for tests that start processes. Each stub is
// a small shell script that appends one record per run to a log (its own name, then its
// arguments) and contacts nothing. The terminal stubs record their own arguments, run the
// program after "-e" (so that stub records too) and exit 0. Use with PathGuard so that while a
// client may start, PATH holds the stub folder alone.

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

class StubPrograms {
public:
    // telnet, ssh, xdg-open, xfreerdp, gio, x-terminal-emulator, xterm
    static const std::vector<std::string>& standardNames();

    StubPrograms();  // a fresh folder holding every standard stub
    ~StubPrograms();
    StubPrograms(const StubPrograms&) = delete;
    StubPrograms& operator=(const StubPrograms&) = delete;

    const std::string& binDir() const { return bin_; }      // put this on PATH
    const std::string& scratchDir() const { return root_; }  // not on PATH; free for the test
    std::string pathOf(const std::string& name) const { return bin_ + "/" + name; }

    // Every complete record so far, oldest first.
    std::vector<Invocation> read() const;
    // Polls until at least count records exist or the timeout passes; returns what is there.
    std::vector<Invocation> waitFor(std::size_t count,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void clearLog();

    // The stub's exit status (default 0), also only for runs whose first argument is firstArg,
    // and a pause before it records and exits.
    void setExitCode(const std::string& name, int code);
    void setExitCode(const std::string& name, const std::string& firstArg, int code);
    void setDelay(const std::string& name, std::chrono::milliseconds delay);

    void add(const std::string& name);     // another recording stub
    void remove(const std::string& name);  // the program is then missing
    void makeNotExecutable(const std::string& name);
    void link(const std::string& linkName, const std::string& target);  // symlink in binDir

private:
    void writeFile(const std::string& path, const std::string& text) const;
    std::string root_;
    std::string bin_;
};

// Sets PATH to the given folder alone while alive and restores the old value after.
class PathGuard {
public:
    explicit PathGuard(const std::string& folder);
    ~PathGuard();
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;

private:
    bool hadPath_ = false;
    std::string oldPath_;
};
