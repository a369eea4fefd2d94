/*
 * Runs the listener as a child process and follows it from the test. The constructor starts it on
 * a port that was free a moment before, and the waits then poll that port or the gathered output.
 * The gathered text only grows, so a wait also finds what was printed before it was called.
 */
#include "support/listen_program.h"

#include "platform/posix/udp_socket.h"
#include "support/free_udp_port.h"

#include <QTest>

#include <signal.h>

namespace {
constexpr int kWaitMs = 15000;

// Tries to bind the port itself and reads a failure as another socket holding it.
bool PortIsHeld(std::uint16_t port) { return !platform::OpenBoundUdpSocket(0, port, 0).ok(); }
}  // namespace

ListenProgram::ListenProgram(const QStringList& extraArgs) : port_(FreeUdpPort()) {
    program_.start(TARNLIGHT_BINARY_DIR "/tarnlight-listen", QStringList{"--port", QString::number(port_)} + extraArgs);
}

ListenProgram::~ListenProgram() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
}

bool ListenProgram::WaitUntilListening() {
    return program_.waitForStarted(5000) &&
           QTest::qWaitFor([&] { return PortIsHeld(port_) || program_.state() == QProcess::NotRunning; }, kWaitMs) &&
           program_.state() == QProcess::Running;
}

bool ListenProgram::WaitForOutput(const std::string& text) {
    return QTest::qWaitFor([&] {
        out_ += program_.readAllStandardOutput().toStdString();
        return out_.find(text) != std::string::npos;
    }, kWaitMs);
}

bool ListenProgram::WaitForError(const std::string& text) {
    return QTest::qWaitFor([&] {
        err_ += program_.readAllStandardError().toStdString();
        return err_.find(text) != std::string::npos;
    }, kWaitMs);
}

int ListenProgram::Finish() {
    if (!program_.waitForFinished(kWaitMs)) return -1;
    out_ += program_.readAllStandardOutput().toStdString();
    err_ += program_.readAllStandardError().toStdString();
    return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
}

int ListenProgram::Stop(int signal) {
    ::kill(static_cast<pid_t>(program_.processId()), signal);
    return Finish();
}
