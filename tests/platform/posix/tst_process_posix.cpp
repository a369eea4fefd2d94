// Starting client programs: real starts of stub programs, with PATH holding the stub folder
// alone, so no real client can ever run.

#include "platform/last_error.h"
#include "platform/process.h"

#include "env_guard.h"
#include "support/stub_programs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Records = std::vector<Invocation>;

const ClientStart kTelnet{ClientKind::Telnet, "127.0.0.1", ""};

// The launch profile the sessions use, and the SMB credential console's variant.
StartupInfo Profile() {
    StartupInfo s;
    // The flags say which of the fields below count. Position is set and size is not, so an xterm
    // gets "-geometry +500+100" with no size in front.
    s.flags = STARTF_USESHOWWINDOW | STARTF_USEPOSITION;
    s.x = 500;
    s.y = 100;
    s.showWindow = SW_SHOW;
    return s;
}

// Adds a size and a title to the plain profile. With the inherited position, an xterm gets
// "-geometry 50x15+500+100", and the title takes the place of the default one made from the
// command.
StartupInfo SizedProfile() {
    StartupInfo s = Profile();
    // Or-ed in, because an assignment would drop the position flag that Profile() set.
    s.flags |= STARTF_USESIZE;
    s.xSize = 50;
    s.ySize = 15;
    s.title = "Enter password for dev1\\service";
    return s;
}

// The terminal runs the client under a fixed script that keeps a failed session's window open;
// records show the script as SCRIPT.
Records WithScriptNamed(Records records) {
    for (auto& record : records) {
        // Only the word after the first "-c" is replaced. A record without one, such as telnet's
        // own, passes through unchanged, and the second test keeps a trailing "-c" from writing
        // past the end.
        auto c = std::find(record.args.begin(), record.args.end(), "-c");
        if (c != record.args.end() && c + 1 != record.args.end()) *(c + 1) = "SCRIPT";
    }
    return records;
}

std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Gives each test its own config and runtime folders and a PATH that leads to the stubs. path_ is
// declared last, so it is destroyed before the stubs_ whose folder it was given. Tests that need
// to rearrange the programs put a StubPrograms and PathGuard of their own on top of these.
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
        // The result is not used here: the log is read again after the pause, so that a surplus
        // start shows up as an extra record and fails the comparison.
        stubs_.waitFor(count);
        ::usleep(100 * 1000);
        return WithScriptNamed(stubs_.read());
    }

    // A console client leaves two records, the terminal's and then its own. For "sh -c", the word
    // after the script is the script's $0, here "sh"; the client's path is therefore $1 and its
    // arguments follow from $2.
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

// The new-console flag matters only to the console clients: telnet with it gives a terminal record
// and a telnet record, and without it telnet alone. Locations and remote desktop run directly even
// though the flag is set.
TEST_F(ProcessTest, EachClientStartsWithItsArguments) {
    const struct {
        const char* name;
        ClientStart start;
        std::uint32_t creationFlags;
        Records expected;
    } cases[] = {
        {"telnet_in_a_terminal", kTelnet, CREATE_NEW_CONSOLE,
         terminalThen("telnet 127.0.0.1", "telnet", {"127.0.0.1"})},
        {"ssh_in_a_terminal", {ClientKind::Ssh, "127.0.0.1", "service"}, CREATE_NEW_CONSOLE,
         terminalThen("ssh service@127.0.0.1", "ssh", {"service@127.0.0.1"})},
        {"telnet_without_console_flag", kTelnet, 0, {{"telnet", {"127.0.0.1"}}}},
        {"ftp_location", {ClientKind::FtpLocation, "127.0.0.1", ""}, CREATE_NEW_CONSOLE,
         {{"xdg-open", {"ftp://127.0.0.1"}}}},
        {"sftp_location", {ClientKind::SftpLocation, "127.0.0.1", "service"}, CREATE_NEW_CONSOLE,
         {{"xdg-open", {"sftp://service@127.0.0.1"}}}},
        {"remote_desktop_with_hint", {ClientKind::RemoteDesktop, "dev1", "dev1\\service"},
         CREATE_NEW_CONSOLE, {{"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}},
        {"remote_desktop_without_hint", {ClientKind::RemoteDesktop, "dev1", ""}, CREATE_NEW_CONSOLE,
         {{"xfreerdp", {"/v:dev1", "/cert:tofu"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one stub folder, so records of the case before would otherwise count
        // towards this one.
        stubs_.clearLog();
        EXPECT_TRUE(StartClient(c.start, c.creationFlags, Profile()).started);
        EXPECT_EQ(settled(c.expected.size()), c.expected);
    }
}

// Covers which terminal is picked (TERMINAL if it can be found, then x-terminal-emulator, then
// xterm) and what it is handed. Geometry depends on what the name resolves to: x-terminal-emulator
// gets it only when its link leads to xterm or lxterm.
TEST_F(ProcessTest, TerminalGetsTitleAndGeometryItTakes) {
    // TELNET stands for the stub's full path, which is not known until the loop has made that
    // case's stub folder.
    const std::vector<std::string> telnetArgs{"-e", "/bin/sh", "-c", "SCRIPT", "sh", "TELNET", "127.0.0.1"};
    auto with = [&](std::vector<std::string> head) { return Concat(std::move(head), telnetArgs); };
    const struct {
        const char* name;
        std::function<void(StubPrograms&)> arrange;
        StartupInfo startup;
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
         [] { StartupInfo s; s.flags = STARTF_USESIZE; s.xSize = 80; s.ySize = 24; return s; }(),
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
        // A TERMINAL inherited from whoever runs the tests would win over the other choices. It
        // has to go before arrange runs, since some cases set the variable there.
        terminalVariable.unset("TERMINAL");
        // A fresh set for each case, because arrange adds, links and removes programs that the
        // next case expects in their usual state.
        StubPrograms stubs;
        PathGuard path(stubs.binDir());
        c.arrange(stubs);
        Invocation expected = c.terminal;
        std::replace(expected.args.begin(), expected.args.end(), std::string("TELNET"), stubs.pathOf("telnet"));
        EXPECT_TRUE(StartClient(kTelnet, CREATE_NEW_CONSOLE, c.startup).started);
        stubs.waitFor(2);
        const Records records = WithScriptNamed(stubs.read());
        // Stops here on a wrong count, since the next lines index both records.
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0], expected);
        EXPECT_EQ(records[1], (Invocation{"telnet", {"127.0.0.1"}}));
    }
}

// The script a console client runs under, run for real with a pipe for the keyboard: a failed
// client's window waits for a key and says how the client ended; a successful one closes.
TEST_F(ProcessTest, FailedConsoleSessionStaysReadableUntilAKey) {
    // One real start supplies the command line, which is then replayed with other clients in
    // telnet's place. The log is read without WithScriptNamed because the script's actual text is
    // needed.
    StubPrograms stubs;
    PathGuard path(stubs.binDir());
    ASSERT_TRUE(StartClient(kTelnet, CREATE_NEW_CONSOLE, Profile()).started);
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
            // Takes away the host, which the inner shell would otherwise try to open as a script
            // file. In the signal case $$ is that inner shell's own pid, so the client is killed
            // and not the script around it. Status 255 lies above 128 but must still be told as a
            // status, not as a signal.
            arguments.removeLast();
            arguments << "-c" << (std::string(c.name) == "signal_waits" ? "kill -TERM $$" : "exit 255");
        }
        shell.start(QString::fromStdString(words[0]), arguments);
        ASSERT_TRUE(shell.waitForStarted());
        // For a client that should wait, running out the 700 ms is the expected result; for one
        // that should close, 5000 ms is only an upper bound.
        const bool endedAlone = shell.waitForFinished(c.waitsForKey ? 700 : 5000);
        EXPECT_EQ(endedAlone, !c.waitsForKey);
        if (!endedAlone) {
            // No newline follows and the pipe stays open, so the script has to react to the single
            // key and not to a full line or the end of input.
            shell.write("x");
            ASSERT_TRUE(shell.waitForFinished(5000));  // one key closes it
        }
        // The two sides must differ: a failed client's window still exits with a nonzero code
        // after the key, and a successful one with 0.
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
         {ClientKind::Ssh, "127.0.0.1", "u"}, EACCES, "ssh u@127.0.0.1"},
        // Found, but exec itself refuses it: the code comes back through the started child.
        {"client_exec_fails", [](StubPrograms& s) { std::ofstream(s.pathOf("xfreerdp")) << "\x7f" "garbage"; },
         {ClientKind::RemoteDesktop, "dev1", ""}, ENOEXEC, "xfreerdp /v:dev1 /cert:tofu"},
        {"no_terminal_at_all", [](StubPrograms& s) { s.remove("x-terminal-emulator"); s.remove("xterm"); },
         kTelnet, ENOENT, "telnet 127.0.0.1"},
        {"telnet_without_host", [](StubPrograms&) {}, {ClientKind::Telnet, "", ""}, EINVAL, "telnet ''"},
        {"remote_desktop_without_server", [](StubPrograms&) {}, {ClientKind::RemoteDesktop, "", ""}, EINVAL,
         "xfreerdp /v: /cert:tofu"},
        {"remote_desktop_host_with_path", [](StubPrograms&) {}, {ClientKind::RemoteDesktop, "a\\..\\b", ""},
         EINVAL, "xfreerdp '/v:a\\..\\b' /cert:tofu"},
        // A user name that would read as an option to ssh.
        {"option_as_ssh_login", [](StubPrograms&) {}, {ClientKind::Ssh, "127.0.0.1", "-oProxyCommand=touch"},
         EINVAL, "ssh -oProxyCommand=touch@127.0.0.1"},
        // The client would be given only the part before the zero byte.
        {"zero_byte_in_the_hint", [](StubPrograms&) {},
         {ClientKind::RemoteDesktop, "dev1", std::string("u\0evil", 6)}, EINVAL, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StubPrograms stubs;
        PathGuard path(stubs.binDir());
        c.arrange(stubs);
        // Cleared so that a code left by an earlier case cannot pass for this one's.
        SetLastError(0);
        const StartReport report = StartClient(c.start, CREATE_NEW_CONSOLE, Profile());
        EXPECT_FALSE(report.started);
        EXPECT_EQ(report.error, c.code);
        EXPECT_EQ(GetLastError(), c.code);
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
        // Entries of /proc that are not processes have no readable stat file and are skipped, as
        // is a process that ends during the walk.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The name in parentheses may itself hold blanks and parentheses, so the last one is
        // looked for: in "12 (a) b) S 7" the state S starts two characters after it, and the
        // parent's pid 7 follows.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        std::istringstream(line.substr(close + 2)) >> state >> ppid;
        // "self" also has a stat file, but its parent is this process's parent, so it never gets
        // as far as std::stoi, which would throw on it.
        if (ppid == ::getpid()) out.emplace_back(std::stoi(entry.path().filename()), state);
    }
    return out;
}

std::size_t OpenDescriptors() {
    // The listing's own descriptor is counted too; it is there in every call, so two counts can be
    // compared.
    return std::size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

TEST_F(ProcessTest, StartedProgramsAreNeitherChildrenNorHeld) {
    // Counted before the first start, so even one descriptor kept per start would show as 40 more
    // at the end.
    const std::size_t descriptors = OpenDescriptors();
    constexpr int kStarts = 40;
    for (int i = 0; i < kStarts; ++i)
        ASSERT_TRUE(StartClient(kTelnet, CREATE_NEW_CONSOLE, Profile()).started);
    // Each start leaves a terminal and a telnet record, 80 in all. Waiting for them first means
    // the checks below look at programs that have really run.
    EXPECT_EQ(stubs_.waitFor(2 * kStarts).size(), std::size_t(2 * kStarts));
    EXPECT_EQ(OwnChildren(), (std::vector<std::pair<int, char>>{}));  // no zombie, no child at all
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// Each value stays one argument, whatever it holds, and is never cut: the client always goes
// to the host it was given.
TEST_F(ProcessTest, HostileUserNamesStayInTheirArgument) {
    // This file appears only if some shell runs the "touch" inside a user name instead of passing
    // it on as text.
    const std::string marker = temp_.path().toStdString() + "/pwned";
    std::string euros;
    // Each euro sign is 3 bytes in UTF-8, so the name is 237 bytes long, and 711 characters once
    // percent-encoded for the sftp address.
    for (int i = 0; i < 79; ++i) euros += "\u20ac";
    const struct {
        const char* name;
        ClientStart start;
        Invocation expected;
    } cases[] = {
        {"semicolon", {ClientKind::Ssh, "127.0.0.1", "x;touch " + marker},
         {"ssh", {"x;touch " + marker + "@127.0.0.1"}}},
        {"command_substitution", {ClientKind::Ssh, "127.0.0.1", "$(touch " + marker + ")"},
         {"ssh", {"$(touch " + marker + ")@127.0.0.1"}}},
        {"blank_that_would_name_another_host", {ClientKind::Ssh, "127.0.0.1", "evil.example x"},
         {"ssh", {"evil.example x@127.0.0.1"}}},
        {"quotes_and_double_blank", {ClientKind::Ssh, "127.0.0.1", "a\"b  c'd"}, {"ssh", {"a\"b  c'd@127.0.0.1"}}},
        {"long_ssh_login", {ClientKind::Ssh, "127.0.0.1", euros}, {"ssh", {euros + "@127.0.0.1"}}},
        {"sftp_user_that_would_change_the_host", {ClientKind::SftpLocation, "127.0.0.1", "evil.example/x#"},
         {"xdg-open", {"sftp://evil.example%2Fx%23@127.0.0.1"}}},
        {"long_sftp_user", {ClientKind::SftpLocation, "127.0.0.1", euros},
         {"xdg-open", {"sftp://" + [&] { std::string e; for (int i = 0; i < 79; ++i) e += "%E2%82%AC"; return e; }() +
                       "@127.0.0.1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        // Without the console flag ssh runs directly, so each case leaves exactly one record, the
        // client's.
        EXPECT_TRUE(StartClient(c.start, 0, Profile()).started);
        // Compares the whole argument. For the sftp user "evil.example/x#" a bare slash would end
        // the host part of the address and make evil.example the host; as %2F and %23 both
        // characters stay within the user name.
        EXPECT_EQ(settled(1), Records{c.expected});
        EXPECT_FALSE(fs::exists(marker));
    }
}

}  // namespace
