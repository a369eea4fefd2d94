#pragma once
// A temporary folder of stand-in client programs for tests that start processes. Each stub is
// a small shell script that appends one record per run to a log (its own name, then its
// arguments) and contacts nothing. The terminal stubs record their own arguments, run the
// program after "-e" (so that stub records too) and exit 0. Use with PathGuard so that while a
// client may start, PATH holds the stub folder alone.

#include "support/client_log.h"

#include <chrono>
#include <string>
#include <vector>

class StubPrograms {
public:
    // telnet, ssh, xdg-open, xfreerdp, gio, tarnlight-smb-login, x-terminal-emulator, xterm
    static const std::vector<std::string>& standardNames();

    StubPrograms();  // a fresh folder holding every standard stub
    ~StubPrograms();
    StubPrograms(const StubPrograms&) = delete;
    StubPrograms& operator=(const StubPrograms&) = delete;

    const std::string& binDir() const { return bin_; }      // put this on PATH
    const std::string& scratchDir() const { return root_; }  // not on PATH; free for the test
    std::string pathOf(const std::string& name) const { return bin_ + "/" + name; }

    const ClientLog& log() const { return log_; }
    std::vector<Invocation> read() const { return log_.read(); }
    std::vector<Invocation> waitFor(std::size_t count,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) const {
        return log_.waitFor(count, timeout);
    }
    void clearLog() { log_.clear(); }

    // The stub's exit status (default 0), also only for runs whose first argument is firstArg,
    // and a pause before it records and exits.
    void setExitCode(const std::string& name, int code);
    void setExitCode(const std::string& name, const std::string& firstArg, int code);
    void setDelay(const std::string& name, std::chrono::milliseconds delay);
    // What the stub writes to its standard output after it recorded (nothing unless set).
    void setOutput(const std::string& name, const std::string& text);
    void clearOutput(const std::string& name);
    // A held stub waits, before it records and exits, until released (at most 20 s).
    void hold(const std::string& name);
    void release(const std::string& name);

    void add(const std::string& name);     // another recording stub
    void remove(const std::string& name);  // the program is then missing
    void makeNotExecutable(const std::string& name);
    void link(const std::string& linkName, const std::string& target);  // symlink in binDir

private:
    void writeFile(const std::string& path, const std::string& text) const;
    std::string root_;
    std::string bin_;
    ClientLog log_;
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
