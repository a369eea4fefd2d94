// The built program as a process: it starts, opens the announcements' port 4242 and ends
// promptly and normally on SIGTERM, SIGINT and SIGHUP. What it lists, and that the signals run
// the exit routine, is checked in process (tst_tarnlight_app); the program
// takes no option that would let a test look inside from here.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// True when a UDP socket could be bound to the port on every address right now.
bool PortIsFree(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Each request to end from the system ends the program normally (exit code 0, not killed by
// the signal), and the port is free again.
TEST(TarnlightProcess, ListensOnTheAnnouncementPortAndEndsNormallyOnSignals) {
    if (!PortIsFree(4242)) GTEST_SKIP() << "UDP port 4242 is held by another program";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The program reads and writes its settings and known boards: never the user's own.
        const QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("XDG_RUNTIME_DIR", home.path());
        // No client may start from it; it starts none without a click anyway.
        environment.insert("PATH", "/nonexistent");
        program.setProcessEnvironment(environment);
        program.start(TARNLIGHT_BINARY_DIR "/tarnlight", {});
        ASSERT_TRUE(program.waitForStarted(5000));

        EXPECT_TRUE(QTest::qWaitFor([] { return !PortIsFree(4242); }, 10000));
        EXPECT_EQ(program.state(), QProcess::Running);

        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(5000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(PortIsFree(4242));
    }
}

}  // namespace
