// tarnlight-listen run as a process on a free port, with what it prints gathered as it comes.

#pragma once

#include <QProcess>
#include <QStringList>

#include <cstdint>
#include <string>

class ListenProgram {
public:
    // Starts it with --port and a free port before the given arguments.
    explicit ListenProgram(const QStringList& extraArgs);
    ~ListenProgram();
    ListenProgram(const ListenProgram&) = delete;
    ListenProgram& operator=(const ListenProgram&) = delete;

    std::uint16_t port() const { return port_; }
    // True once the program holds its port, so nothing sent from now on is lost.
    bool WaitUntilListening();
    // Wait until the standard output or error holds the text.
    bool WaitForOutput(const std::string& text);
    bool WaitForError(const std::string& text);
    // The exit code, or -1 when it did not end normally (or in time).
    int Finish();
    int Stop(int signal);  // sends the signal, then Finish()
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    std::uint16_t port_;
    QProcess program_;
    std::string out_;
    std::string err_;
};
