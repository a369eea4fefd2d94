// Starting client programs: real starts of stub programs, with PATH holding the stub folder
// alone, so no real client can ever run.

#include "platform/last_error.h"
#include "platform/process.h"
#include "platform/registry.h"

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

// The launch profile the sessions use, and the SMB credential console's variant.
StartupInfo Profile() {
    StartupInfo s;
    s.flags = STARTF_USESHOWWINDOW | STARTF_USEPOSITION;
    s.x = 500;
    s.y = 100;
    s.showWindow = SW_SHOW;
    return s;
}

StartupInfo SizedProfile() {
    StartupInfo s = Profile();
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

TEST_F(ProcessTest, EachCommandFormStartsItsClient) {
    const struct {
        const char* name;
        std::string commandLine;
        std::uint32_t creationFlags;
        Records expected;
    } cases[] = {
        {"telnet_in_a_terminal", "telnet.exe 127.0.0.1", CREATE_NEW_CONSOLE,
         terminalThen("telnet 127.0.0.1", "telnet", {"127.0.0.1"})},
        {"ssh_in_a_terminal", "ssh.exe service@127.0.0.1", CREATE_NEW_CONSOLE,
         terminalThen("ssh service@127.0.0.1", "ssh", {"service@127.0.0.1"})},
        {"telnet_without_console_flag", "telnet.exe 127.0.0.1", 0, {{"telnet", {"127.0.0.1"}}}},
        {"head_word_case_and_exe_ignored", "SSH service@127.0.0.1", 0, {{"ssh", {"service@127.0.0.1"}}}},
        {"ftp_location", "explorer.exe ftp://127.0.0.1", CREATE_NEW_CONSOLE,
         {{"xdg-open", {"ftp://127.0.0.1"}}}},
        {"sftp_location", "explorer.exe sftp://service@127.0.0.1", CREATE_NEW_CONSOLE,
         {{"xdg-open", {"sftp://service@127.0.0.1"}}}},
        {"remote_desktop_without_hint", "mstsc.exe /v:dev1", CREATE_NEW_CONSOLE,
         {{"xfreerdp", {"/v:dev1", "/cert:tofu"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        EXPECT_TRUE(StartProcess(c.commandLine, c.creationFlags, Profile()).started);
        EXPECT_EQ(settled(c.expected.size()), c.expected);
    }
}

TEST_F(ProcessTest, RemoteDesktopIsToldTheStoredHint) {
    const struct {
        const char* name;
        std::uint32_t type;
        std::string data;
        Records expected;
    } cases[] = {
        {"string_hint", REG_SZ, std::string("dev1\\service\0", 13),
         {{"xfreerdp", {"/v:dev1", "/u:dev1\\service", "/cert:tofu"}}}},
        {"hint_without_zero", REG_SZ, "dev1\\u", {{"xfreerdp", {"/v:dev1", "/u:dev1\\u", "/cert:tofu"}}}},
        {"empty_hint", REG_SZ, std::string("\0", 1), {{"xfreerdp", {"/v:dev1", "/cert:tofu"}}}},
        {"not_a_string", REG_BINARY, "dev1\\x", {{"xfreerdp", {"/v:dev1", "/cert:tofu"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx("SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\dev1",
                                 REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        RegSetValueEx(key, "UsernameHint", c.type, reinterpret_cast<const std::uint8_t*>(c.data.data()),
                      std::uint32_t(c.data.size()));
        RegCloseKey(key);
        stubs_.clearLog();
        EXPECT_TRUE(StartProcess("mstsc.exe /v:dev1", CREATE_NEW_CONSOLE, Profile()).started);
        EXPECT_EQ(settled(1), c.expected);
    }
}

TEST_F(ProcessTest, TerminalGetsTitleAndGeometryItTakes) {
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
        terminalVariable.unset("TERMINAL");
        StubPrograms stubs;
        PathGuard path(stubs.binDir());
        c.arrange(stubs);
        Invocation expected = c.terminal;
        std::replace(expected.args.begin(), expected.args.end(), std::string("TELNET"), stubs.pathOf("telnet"));
        EXPECT_TRUE(StartProcess("telnet.exe 127.0.0.1", CREATE_NEW_CONSOLE, c.startup).started);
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
    ASSERT_TRUE(StartProcess("telnet.exe 127.0.0.1", CREATE_NEW_CONSOLE, Profile()).started);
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
        std::string commandLine;
        int code;
    } cases[] = {
        {"missing_client", [](StubPrograms& s) { s.remove("telnet"); }, "telnet.exe 127.0.0.1", ENOENT},
        {"client_not_executable", [](StubPrograms& s) { s.makeNotExecutable("ssh"); }, "ssh.exe u@127.0.0.1", EACCES},
        // Found, but exec itself refuses it: the code comes back through the started child.
        {"client_exec_fails", [](StubPrograms& s) { std::ofstream(s.pathOf("xfreerdp")) << "\x7f" "garbage"; },
         "mstsc.exe /v:dev1", ENOEXEC},
        {"no_terminal_at_all",
         [](StubPrograms& s) { s.remove("x-terminal-emulator"); s.remove("xterm"); }, "telnet.exe 127.0.0.1", ENOENT},
        {"unknown_program", [](StubPrograms&) {}, "putty.exe 127.0.0.1", ENOENT},
        {"empty_command_line", [](StubPrograms&) {}, "   ", EINVAL},
        {"remote_desktop_without_server", [](StubPrograms&) {}, "mstsc.exe", EINVAL},
        {"remote_desktop_host_with_path", [](StubPrograms&) {}, "mstsc.exe /v:a\\..\\b", EINVAL},
        {"explorer_unknown_location", [](StubPrograms&) {}, "explorer.exe C:\\Windows", EINVAL},
        // A user name that would read as an option to ssh.
        {"option_as_ssh_login", [](StubPrograms&) {}, "ssh.exe -oProxyCommand=touch@127.0.0.1", EINVAL},
        // The client would be given only the part before the zero byte: "/v:dev1".
        {"zero_byte_in_a_word", [](StubPrograms&) {}, std::string("mstsc.exe /v:dev1\0evil", 22), EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StubPrograms stubs;
        PathGuard path(stubs.binDir());
        c.arrange(stubs);
        SetLastError(0);
        const StartReport report = StartProcess(c.commandLine, CREATE_NEW_CONSOLE, Profile());
        EXPECT_FALSE(report.started);
        EXPECT_EQ(report.error, c.code);
        EXPECT_EQ(GetLastError(), c.code);
        EXPECT_FALSE(report.reason.empty());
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
        ASSERT_TRUE(StartProcess("telnet.exe 127.0.0.1", CREATE_NEW_CONSOLE, Profile()).started);
    EXPECT_EQ(stubs_.waitFor(2 * kStarts).size(), std::size_t(2 * kStarts));
    EXPECT_EQ(OwnChildren(), (std::vector<std::pair<int, char>>{}));  // no zombie, no child at all
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(ProcessTest, HostileUserNamesReachTheClientAsPlainWords) {
    const std::string marker = temp_.path().toStdString() + "/pwned";
    const struct {
        const char* name;
        std::string commandLine;
        Invocation expected;
    } cases[] = {
        {"semicolon", "ssh.exe x;touch " + marker + "@127.0.0.1",
         {"ssh", {"x;touch", marker + "@127.0.0.1"}}},
        {"command_substitution", "ssh.exe $(touch " + marker + ")@127.0.0.1",
         {"ssh", {"$(touch", marker + ")@127.0.0.1"}}},
        {"backquotes", "ssh.exe `touch${IFS}" + marker + "`@127.0.0.1",
         {"ssh", {"`touch${IFS}" + marker + "`@127.0.0.1"}}},
        {"quotes", "ssh.exe a\"b c'd@127.0.0.1", {"ssh", {"ab c'd@127.0.0.1"}}},
        {"sftp_user_that_would_change_the_host", "explorer.exe sftp://evil.example/x#@127.0.0.1",
         {"xdg-open", {"sftp://evil.example%2Fx%23@127.0.0.1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        EXPECT_TRUE(StartProcess(c.commandLine, 0, Profile()).started);
        EXPECT_EQ(settled(1), Records{c.expected});
        EXPECT_FALSE(fs::exists(marker));
    }
}

}  // namespace
