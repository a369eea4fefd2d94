// Starting client programs: real starts of stub programs, with PATH holding the stub folder
// alone, so no real client can ever run. The process starts' contract
// (contract/process_contract.h), and the Linux backend's own clients, terminal and script.

#include "platform/process.h"
#include "sessions/client_start.h"

#include "platform/posix/env_guard.h"
#include "platform/contract/process_contract.h"
#include "platform/error_codes.h"
#include "platform/program_end.h"
#include "support/event_wait.h"
#include "support/stub_programs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace platform;
using sessions::ClientKind;
using sessions::ClientStart;
namespace fs = std::filesystem;

namespace {

using Records = std::vector<Invocation>;

// The console window the sessions ask for, and the SMB credential console's variant.
ConsoleWindow Profile() { return {true, "", std::nullopt, ScreenPosition{500, 100}}; }

ConsoleWindow SizedProfile() {
    ConsoleWindow w = Profile();
    w.size = ConsoleSize{50, 15};
    w.title = "Enter password for dev1\\service";
    return w;
}

ClientStart Start(ClientKind kind, const std::string& host, const std::string& user,
                  ConsoleWindow window = Profile(), bool waited = false) {
    return {kind, host, user, std::move(window), waited, {}};
}

const ClientStart kTelnet = Start(ClientKind::Telnet, "127.0.0.1", "");
const std::string kDev1Location = "smb://dev1;service@dev1/";

// The terminal runs the client under a fixed script that keeps a failed session's window open;
// records show the script as SCRIPT.
Records WithScriptNamed(Records records) {
    for (auto& record : records) {
        auto c = std::find(record.args.begin(), record.args.end(), "-c");
        if (c != record.args.end() && c + 1 != record.args.end()) *(c + 1) = "SCRIPT";
    }
    return records;
}

std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        env_.set("XDG_CONFIG_HOME", temp_.path().toStdString() + "/config");
        env_.set("XDG_RUNTIME_DIR", temp_.path().toStdString());
        path_ = std::make_unique<PathGuard>(stubs_.binDir());
    }

    // The records once count have arrived, and a moment more to show there are no others.
    Records settled(std::size_t count) const {
        stubs_.waitFor(count);
        ::usleep(100 * 1000);
        return WithScriptNamed(stubs_.read());
    }

    Records terminalThen(const std::string& title, const std::string& client,
                         const std::vector<std::string>& args) const {
        return {{"x-terminal-emulator",
                 Concat({"-T", title, "-e", "/bin/sh", "-c", "SCRIPT", "sh", stubs_.pathOf(client)}, args)},
                {client, args}};
    }

    QTemporaryDir temp_;
    EnvGuard env_;
    StubPrograms stubs_;
    std::unique_ptr<PathGuard> path_;
};

TEST_F(ProcessTest, EachClientStartsWithItsArguments) {
    const ConsoleWindow none;
    const struct {
        const char* name;
        ClientStart start;
        Records expected;
    } cases[] = {
        {"telnet_in_a_terminal", kTelnet, terminalThen("telnet 127.0.0.1", "telnet", {"127.0.0.1"})},
        {"ssh_in_a_terminal", Start(ClientKind::Ssh, "127.0.0.1", "service"),
         terminalThen("ssh service@127.0.0.1", "ssh", {"service@127.0.0.1"})},
        {"telnet_without_a_console_of_its_own", Start(ClientKind::Telnet, "127.0.0.1", "", none),
         {{"telnet", {"127.0.0.1"}}}},
        {"ftp_location", Start(ClientKind::FtpLocation, "127.0.0.1", ""),
         {{"xdg-open", {"ftp://127.0.0.1"}}}},
        {"sftp_location", Start(ClientKind::SftpLocation, "127.0.0.1", "service"),
         {{"xdg-open", {"sftp://service@127.0.0.1"}}}},
        {"smb_location_of_the_login", Start(ClientKind::SmbLocation, "dev1", "service"),
         {{"xdg-open", {kDev1Location}}}},
        {"remote_desktop_with_hint", Start(ClientKind::RemoteDesktop, "dev1", "dev1\\service"),
         {{"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}},
        {"remote_desktop_without_hint", Start(ClientKind::RemoteDesktop, "dev1", ""),
         {{"xfreerdp", {"/v:dev1", "/cert:tofu"}}}},
        {"smb_credentials_in_a_terminal", Start(ClientKind::SmbCredentials, "dev1", "service", SizedProfile(), true),
         terminalThen("Enter password for dev1\\service", "tarnlight-smb-login", {"dev1", "service"})},
        {"smb_connection_test_hidden", Start(ClientKind::SmbConnectionTest, "dev1", "service", none, true),
         {{"gio", {"info", kDev1Location}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        EXPECT_TRUE(sessions::StartClient(c.start).started());
        EXPECT_EQ(settled(c.expected.size()), c.expected);
    }
}

// A waited start returns once the program has ended (its records are there at once), with
// its exit status; one that is not waited for returns before.
TEST_F(ProcessTest, WaitedStartsReturnTheProgramsExitStatus) {
    const struct {
        const char* name;
        ClientStart start;
        int exitStatus;
        std::size_t recordsOnReturn;
    } cases[] = {
        {"hidden_test_connected", Start(ClientKind::SmbConnectionTest, "dev1", "service", {}, true), 0, 1},
        {"hidden_test_not_connected", Start(ClientKind::SmbConnectionTest, "dev1", "service", {}, true), 2, 1},
        {"console_in_a_terminal", Start(ClientKind::SmbCredentials, "dev1", "service", SizedProfile(), true), 0, 2},
        {"not_waited", Start(ClientKind::SmbConnectionTest, "dev1", "service", {}, false), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        stubs_.setExitCode("gio", "info", c.exitStatus);
        stubs_.setDelay("gio", std::chrono::milliseconds(300));
        stubs_.setDelay("tarnlight-smb-login", std::chrono::milliseconds(300));
        const StartReport report = sessions::StartClient(c.start);
        EXPECT_TRUE(report.started());
        EXPECT_EQ(report.exitStatus, c.exitStatus);
        EXPECT_EQ(stubs_.read().size(), c.recordsOnReturn);
        stubs_.waitFor(c.recordsOnReturn ? c.recordsOnReturn : 1);
    }
}

// The program's end gives a waited start up: the terminal and the console program running in
// it (held, as a password prompt is) are ended, not waited for, and the start fails with
// kCancelled. (That nothing starts afterwards is the contract's.)
TEST_F(ProcessTest, EndingGivesUpAWaitedStartAndEndsItsPrograms) {
    const ClientStart console = Start(ClientKind::SmbCredentials, "dev1", "service", SizedProfile(), true);
    stubs_.hold("tarnlight-smb-login");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (stubs_.read().empty()) return;  // the terminal records before it runs the login
        poll.stop();
        EndEverythingOpen();
    });
    poll.start(10);
    const StartReport givenUp = sessions::StartClient(console);
    EXPECT_EQ(givenUp.error(), errors::kCancelled);
    EXPECT_EQ(givenUp.command, "tarnlight-smb-login dev1 service");
    // Released now, a login stub still running would record; it was ended with its terminal.
    stubs_.release("tarnlight-smb-login");
    EXPECT_EQ(settled(1).size(), 1u);
    ResetEndingForTesting();
}

// The contract with the standard stubs on PATH, the configuration in a temporary folder.
struct PosixStubs {
    void SetUp() {
        ASSERT_TRUE(temp.isValid());
        env.set("XDG_CONFIG_HOME", temp.path().toStdString() + "/config");
        env.set("XDG_RUNTIME_DIR", temp.path().toStdString());
        path = std::make_unique<PathGuard>(stubs.binDir());
    }
    void TearDown() { path.reset(); }
    bool AnyRan() const { return !stubs.read().empty(); }
    bool WaitForARun() const { return !stubs.waitFor(1).empty(); }
    static platform::StartReport StartClient(const sessions::ClientStart& start) {
        return sessions::StartClient(start);
    }

    QTemporaryDir temp;
    EnvGuard env;
    StubPrograms stubs;
    std::unique_ptr<PathGuard> path;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, ProcessContract, PosixStubs);

namespace {

TEST_F(ProcessTest, TerminalGetsTitleAndGeometryItTakes) {
    const std::vector<std::string> telnetArgs{"-e", "/bin/sh", "-c", "SCRIPT", "sh", "TELNET", "127.0.0.1"};
    auto with = [&](std::vector<std::string> head) { return Concat(std::move(head), telnetArgs); };
    const struct {
        const char* name;
        std::function<void(StubPrograms&)> arrange;
        ConsoleWindow window;
        Invocation terminal;
    } cases[] = {
        {"debian_terminal_takes_title_only", [](StubPrograms&) {}, SizedProfile(),
         {"x-terminal-emulator", with({"-T", "Enter password for dev1\\service"})}},
        {"title_defaults_to_the_command", [](StubPrograms&) {}, Profile(),
         {"x-terminal-emulator", with({"-T", "telnet 127.0.0.1"})}},
        {"terminal_resolving_to_xterm", [](StubPrograms& s) { s.link("x-terminal-emulator", "xterm"); },
         SizedProfile(),
         {"x-terminal-emulator", with({"-T", "Enter password for dev1\\service", "-geometry", "50x15+500+100"})}},
        {"terminal_resolving_to_lxterm",
         [](StubPrograms& s) { s.link("lxterm", "xterm"); s.link("x-terminal-emulator", "lxterm"); },
         Profile(), {"x-terminal-emulator", with({"-T", "telnet 127.0.0.1", "-geometry", "+500+100"})}},
        {"xterm_when_no_debian_terminal", [](StubPrograms& s) { s.remove("x-terminal-emulator"); },
         Profile(), {"xterm", with({"-T", "telnet 127.0.0.1", "-geometry", "+500+100"})}},
        {"xterm_size_only",
         [](StubPrograms& s) { s.remove("x-terminal-emulator"); },
         ConsoleWindow{true, "", ConsoleSize{80, 24}, std::nullopt},
         {"xterm", with({"-T", "telnet 127.0.0.1", "-geometry", "80x24"})}},
        // The user's own terminal comes first; one not known to take a title is given none.
        {"users_terminal_first", [](StubPrograms& s) { s.add("mlterm"); ::setenv("TERMINAL", "mlterm", 1); },
         Profile(), {"mlterm", with({})}},
        {"users_terminal_by_path_taking_a_title",
         [](StubPrograms& s) { s.add("urxvt"); ::setenv("TERMINAL", s.pathOf("urxvt").c_str(), 1); },
         Profile(), {"urxvt", with({"-T", "telnet 127.0.0.1"})}},
        {"users_terminal_missing", [](StubPrograms&) { ::setenv("TERMINAL", "nosuchterm", 1); },
         Profile(), {"x-terminal-emulator", with({"-T", "telnet 127.0.0.1"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvGuard terminalVariable;
        terminalVariable.unset("TERMINAL");
        StubPrograms stubs;
        PathGuard path(stubs.binDir());
        c.arrange(stubs);
        Invocation expected = c.terminal;
        std::replace(expected.args.begin(), expected.args.end(), std::string("TELNET"), stubs.pathOf("telnet"));
        EXPECT_TRUE(sessions::StartClient(Start(ClientKind::Telnet, "127.0.0.1", "", c.window)).started());
        stubs.waitFor(2);
        const Records records = WithScriptNamed(stubs.read());
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0], expected);
        EXPECT_EQ(records[1], (Invocation{"telnet", {"127.0.0.1"}}));
    }
}

// The script a console client runs under, run for real with a pipe for the keyboard: a failed
// client's window waits for a key and says how the client ended; a successful one closes.
TEST_F(ProcessTest, FailedConsoleSessionStaysReadableUntilAKey) {
    StubPrograms stubs;
    PathGuard path(stubs.binDir());
    ASSERT_TRUE(sessions::StartClient(kTelnet).started());
    stubs.waitFor(2);
    std::vector<std::string> argv = stubs.read().at(0).args;
    argv.erase(argv.begin(), std::find(argv.begin(), argv.end(), "/bin/sh"));
    const struct {
        const char* name;
        std::string client;  // replaces the telnet path
        bool waitsForKey;
        std::string says;
    } cases[] = {
        {"success_closes", "/bin/true", false, ""},
        {"failure_waits", "/bin/false", true, "false ended with status 1. Press any key to close this window."},
        {"signal_waits", "/bin/sh", true, "sh was ended by signal TERM."},
        {"status_past_128_waits", "/bin/sh", true, "sh ended with status 255."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess shell;
        std::vector<std::string> words(argv.begin(), argv.end());
        auto client = std::find(words.begin(), words.end(), stubs.pathOf("telnet"));
        ASSERT_NE(client, words.end());
        *client = c.client;
        QStringList arguments;
        for (std::size_t i = 1; i < words.size(); ++i) arguments << QString::fromStdString(words[i]);
        if (c.client == "/bin/sh") {  // a client killed by a signal, or one that exits 255 as ssh does
            arguments.removeLast();
            arguments << "-c" << (std::string(c.name) == "signal_waits" ? "kill -TERM $$" : "exit 255");
        }
        shell.start(QString::fromStdString(words[0]), arguments);
        ASSERT_TRUE(shell.waitForStarted());
        const bool endedAlone = shell.waitForFinished(c.waitsForKey ? 700 : 5000);
        EXPECT_EQ(endedAlone, !c.waitsForKey);
        if (!endedAlone) {
            shell.write("x");
            ASSERT_TRUE(shell.waitForFinished(5000));  // one key closes it
        }
        EXPECT_NE(shell.exitCode() == 0, c.waitsForKey);
        EXPECT_TRUE(QString::fromUtf8(shell.readAllStandardOutput()).contains(QString::fromStdString(c.says)));
    }
}

TEST_F(ProcessTest, FailedStartsGiveTheirCodeBeforeAnythingRuns) {
    const struct {
        const char* name;
        std::function<void(StubPrograms&)> arrange;
        ClientStart start;
        int code;
        std::string command;  // what was tried
    } cases[] = {
        {"missing_client", [](StubPrograms& s) { s.remove("telnet"); }, kTelnet, ENOENT, "telnet 127.0.0.1"},
        {"client_not_executable", [](StubPrograms& s) { s.makeNotExecutable("ssh"); },
         Start(ClientKind::Ssh, "127.0.0.1", "u"), EACCES, "ssh u@127.0.0.1"},
        // A waited start that cannot start returns at once.
        {"waited_console_without_its_program", [](StubPrograms& s) { s.remove("tarnlight-smb-login"); },
         Start(ClientKind::SmbCredentials, "dev1", "service", SizedProfile(), true), ENOENT,
         "tarnlight-smb-login dev1 service"},
        // The login tool takes its words by place: one reading as an option is refused.
        {"option_as_smb_login", [](StubPrograms&) {}, Start(ClientKind::SmbCredentials, "dev1", "--help"),
         EINVAL, "tarnlight-smb-login dev1 --help"},
        // Found, but exec itself refuses it: the code comes back through the started child.
        {"client_exec_fails", [](StubPrograms& s) { std::ofstream(s.pathOf("xfreerdp")) << "\x7f" "garbage"; },
         Start(ClientKind::RemoteDesktop, "dev1", ""), ENOEXEC, "xfreerdp /v:dev1 /cert:tofu"},
        {"no_terminal_at_all", [](StubPrograms& s) { s.remove("x-terminal-emulator"); s.remove("xterm"); },
         kTelnet, ENOENT, "telnet 127.0.0.1"},
        {"telnet_without_host", [](StubPrograms&) {}, Start(ClientKind::Telnet, "", ""), EINVAL, "telnet ''"},
        {"smb_location_without_host", [](StubPrograms&) {}, Start(ClientKind::SmbLocation, "", "u"), EINVAL,
         "xdg-open 'smb://;u@/'"},
        {"remote_desktop_without_server", [](StubPrograms&) {}, Start(ClientKind::RemoteDesktop, "", ""), EINVAL,
         "xfreerdp /v: /cert:tofu"},
        {"remote_desktop_host_with_path", [](StubPrograms&) {}, Start(ClientKind::RemoteDesktop, "a\\..\\b", ""),
         EINVAL, "xfreerdp '/v:a\\..\\b' /cert:tofu"},
        // A user name that would read as an option to ssh.
        {"option_as_ssh_login", [](StubPrograms&) {}, Start(ClientKind::Ssh, "127.0.0.1", "-oProxyCommand=touch"),
         EINVAL, "ssh -oProxyCommand=touch@127.0.0.1"},
        // The client would be given only the part before the zero byte.
        {"zero_byte_in_the_hint", [](StubPrograms&) {},
         Start(ClientKind::RemoteDesktop, "dev1", std::string("u\0evil", 6)), EINVAL, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StubPrograms stubs;
        PathGuard path(stubs.binDir());
        c.arrange(stubs);
        const StartReport report = sessions::StartClient(c.start);
        EXPECT_FALSE(report.started());
        EXPECT_EQ(report.error(), c.code);
        EXPECT_FALSE(report.reason.empty());
        if (!c.command.empty()) {
            EXPECT_EQ(report.command, c.command);
        }
        EXPECT_EQ(stubs.read(), Records{});  // nothing started, no terminal either
    }
}

// Children of this process, from /proc: pid and state letter.
std::vector<std::pair<int, char>> OwnChildren() {
    std::vector<std::pair<int, char>> out;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        std::istringstream(line.substr(close + 2)) >> state >> ppid;
        if (ppid == ::getpid()) out.emplace_back(std::stoi(entry.path().filename()), state);
    }
    return out;
}

std::size_t OpenDescriptors() {
    return std::size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST_F(ProcessTest, StartedProgramsAreNeitherChildrenNorHeld) {
    const std::size_t descriptors = OpenDescriptors();
    constexpr int kStarts = 40;
    for (int i = 0; i < kStarts; ++i)
        ASSERT_TRUE(sessions::StartClient(kTelnet).started());
    EXPECT_EQ(stubs_.waitFor(2 * kStarts).size(), std::size_t(2 * kStarts));
    // Waited starts, hidden or in a terminal, and failed ones hold nothing afterwards either.
    ASSERT_TRUE(sessions::StartClient(Start(ClientKind::SmbConnectionTest, "dev1", "u", {}, true)).started());
    ASSERT_TRUE(sessions::StartClient(Start(ClientKind::SmbCredentials, "dev1", "u", Profile(), true)).started());
    std::ofstream(stubs_.pathOf("gio")) << "\x7f" "garbage";  // found, but exec refuses it
    ASSERT_EQ(sessions::StartClient(Start(ClientKind::SmbConnectionTest, "dev1", "u", {}, true)).error(), ENOEXEC);
    EXPECT_EQ(OwnChildren(), (std::vector<std::pair<int, char>>{}));  // no zombie, no child at all
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// A program whose output is asked for hands both its streams over once it has ended, on the
// event loop, and nothing of it is held afterwards.
TEST_F(ProcessTest, UnwaitedProgramsOutputComesOnceItHasEnded) {
    const std::size_t descriptors = OpenDescriptors();
    const std::string script = temp_.path().toStdString() + "/talks";
    std::ofstream(script) << "#!/bin/sh\necho out\necho err >&2\n/bin/sleep 0.2\necho last\n";
    fs::permissions(script, fs::perms::owner_all);
    std::vector<std::string> outputs;
    ProgramStart start{script, {}, false, {}};
    start.onEndedWithOutput = [&outputs](const std::string& output) { outputs.push_back(output); };
    ASSERT_TRUE(StartProgram(start).started());
    ASSERT_TRUE(HandleEventsUntil([&outputs] { return !outputs.empty(); }, 10000));
    HandleEventsFor(100);  // a second call would come now
    EXPECT_EQ(outputs, std::vector<std::string>{"out\nerr\nlast\n"});
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// Each value stays one argument, whatever it holds, and is never cut: the client always goes
// to the host it was given.
TEST_F(ProcessTest, HostileUserNamesStayInTheirArgument) {
    const std::string marker = temp_.path().toStdString() + "/pwned";
    std::string euros;
    for (int i = 0; i < 79; ++i) euros += "\u20ac";
    const struct {
        const char* name;
        ClientStart start;
        Invocation expected;
    } cases[] = {
        {"semicolon", Start(ClientKind::Ssh, "127.0.0.1", "x;touch " + marker, {}),
         {"ssh", {"x;touch " + marker + "@127.0.0.1"}}},
        {"command_substitution", Start(ClientKind::Ssh, "127.0.0.1", "$(touch " + marker + ")", {}),
         {"ssh", {"$(touch " + marker + ")@127.0.0.1"}}},
        {"blank_that_would_name_another_host", Start(ClientKind::Ssh, "127.0.0.1", "evil.example x", {}),
         {"ssh", {"evil.example x@127.0.0.1"}}},
        {"quotes_and_double_blank", Start(ClientKind::Ssh, "127.0.0.1", "a\"b  c'd", {}), {"ssh", {"a\"b  c'd@127.0.0.1"}}},
        {"long_ssh_login", Start(ClientKind::Ssh, "127.0.0.1", euros, {}), {"ssh", {euros + "@127.0.0.1"}}},
        {"sftp_user_that_would_change_the_host", Start(ClientKind::SftpLocation, "127.0.0.1", "evil.example/x#", {}),
         {"xdg-open", {"sftp://evil.example%2Fx%23@127.0.0.1"}}},
        {"long_sftp_user", Start(ClientKind::SftpLocation, "127.0.0.1", euros, {}),
         {"xdg-open", {"sftp://" + [&] { std::string e; for (int i = 0; i < 79; ++i) e += "%E2%82%AC"; return e; }() +
                       "@127.0.0.1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        EXPECT_TRUE(sessions::StartClient(c.start).started());
        EXPECT_EQ(settled(1), Records{c.expected});
        EXPECT_FALSE(fs::exists(marker));
    }
}

}  // namespace
