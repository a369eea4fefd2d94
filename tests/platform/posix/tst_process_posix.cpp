// Starting client programs: real starts of stub programs, with PATH holding the stub folder
// alone, so no real client can ever run.

#include "platform/last_error.h"
#include "platform/process.h"
#include "platform/registry.h"

#include "env_guard.h"
#include "support/stub_programs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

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

StartupInfo CredentialProfile() {
    StartupInfo s = Profile();
    s.flags |= STARTF_USESIZE;
    s.xSize = 50;
    s.ySize = 15;
    s.title = "Enter password for dev1\\service";
    return s;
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
        return stubs_.read();
    }

    Records terminalThen(const std::string& client, const std::vector<std::string>& args) const {
        std::vector<std::string> terminalArgs{"-e", stubs_.pathOf(client)};
        terminalArgs.insert(terminalArgs.end(), args.begin(), args.end());
        return {{"x-terminal-emulator", terminalArgs}, {client, args}};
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
         terminalThen("telnet", {"127.0.0.1"})},
        {"ssh_in_a_terminal", "ssh.exe service@127.0.0.1", CREATE_NEW_CONSOLE,
         terminalThen("ssh", {"service@127.0.0.1"})},
        {"telnet_without_console_flag", "telnet.exe 127.0.0.1", 0, {{"telnet", {"127.0.0.1"}}}},
        {"head_word_case_and_exe_ignored", "SSH service@127.0.0.1", 0, {{"ssh", {"service@127.0.0.1"}}}},
        {"ftp_location", "explorer.exe ftp://127.0.0.1", CREATE_NEW_CONSOLE,
         {{"xdg-open", {"ftp://127.0.0.1"}}}},
        {"sftp_location", "explorer.exe sftp://service@127.0.0.1", CREATE_NEW_CONSOLE,
         {{"xdg-open", {"sftp://service@127.0.0.1"}}}},
        {"smb_shares", "explorer.exe \\\\dev1", CREATE_NEW_CONSOLE, {{"xdg-open", {"smb://dev1/"}}}},
        {"smb_share_path", "explorer.exe \\\\dev1\\pub", CREATE_NEW_CONSOLE,
         {{"xdg-open", {"smb://dev1/pub"}}}},
        // Every part of the share name is encoded: none can move the location elsewhere.
        {"smb_parts_with_url_characters", "explorer.exe \\\\u@evil\\a#b?c", CREATE_NEW_CONSOLE,
         {{"xdg-open", {"smb://u%40evil/a%23b%3Fc"}}}},
        {"remote_desktop_without_hint", "mstsc.exe /v:dev1", CREATE_NEW_CONSOLE,
         {{"xfreerdp", {"/v:dev1"}}}},
        {"smb_deletion", "net use \"\\\\dev1\" /delete", 0, {{"gio", {"mount", "-u", "smb://dev1/"}}}},
        {"smb_credentials", "net use \"\\\\dev1\" * /user:dev1\\service /persistent:no",
         CREATE_NEW_CONSOLE, terminalThen("gio", {"mount", "smb://dev1;service@dev1/"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        EXPECT_TRUE(StartProcess(c.commandLine, c.creationFlags, Profile()));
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
        {"string_hint", REG_SZ, std::string("dev1\\service\0", 13), {{"xfreerdp", {"/v:dev1", "/u:dev1\\service"}}}},
        {"hint_without_zero", REG_SZ, "dev1\\u", {{"xfreerdp", {"/v:dev1", "/u:dev1\\u"}}}},
        {"empty_hint", REG_SZ, std::string("\0", 1), {{"xfreerdp", {"/v:dev1"}}}},
        {"not_a_string", REG_BINARY, "dev1\\x", {{"xfreerdp", {"/v:dev1"}}}},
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
        EXPECT_TRUE(StartProcess("mstsc.exe /v:dev1", CREATE_NEW_CONSOLE, Profile()));
        EXPECT_EQ(settled(1), c.expected);
    }
}

TEST_F(ProcessTest, TerminalGetsTitleAndGeometryItTakes) {
    const std::string credential = "net use \"\\\\dev1\" * /user:dev1\\service /persistent:no";
    const std::vector<std::string> gioArgs{"-e", stubs_.pathOf("gio"), "mount", "smb://dev1;service@dev1/"};
    auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), gioArgs.begin(), gioArgs.end());
        return head;
    };
    const struct {
        const char* name;
        std::function<void(StubPrograms&)> arrange;
        StartupInfo startup;
        Invocation terminal;
    } cases[] = {
        {"debian_terminal_takes_title_only", [](StubPrograms&) {}, CredentialProfile(),
         {"x-terminal-emulator", with({"-T", "Enter password for dev1\\service"})}},
        {"terminal_resolving_to_xterm", [](StubPrograms& s) { s.link("x-terminal-emulator", "xterm"); },
         CredentialProfile(),
         {"x-terminal-emulator", with({"-T", "Enter password for dev1\\service", "-geometry", "50x15+500+100"})}},
        {"terminal_resolving_to_lxterm",
         [](StubPrograms& s) { s.link("lxterm", "xterm"); s.link("x-terminal-emulator", "lxterm"); },
         Profile(), {"x-terminal-emulator", with({"-geometry", "+500+100"})}},
        {"xterm_when_no_debian_terminal", [](StubPrograms& s) { s.remove("x-terminal-emulator"); },
         Profile(), {"xterm", with({"-geometry", "+500+100"})}},
        {"xterm_size_only",
         [](StubPrograms& s) { s.remove("x-terminal-emulator"); },
         [] { StartupInfo s; s.flags = STARTF_USESIZE; s.xSize = 80; s.ySize = 24; return s; }(),
         {"xterm", with({"-geometry", "80x24"})}},
        {"xterm_without_flags", [](StubPrograms& s) { s.remove("x-terminal-emulator"); },
         StartupInfo{}, {"xterm", with({})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StubPrograms stubs;
        PathGuard path(stubs.binDir());
        c.arrange(stubs);
        // gioArgs name the fixture's stub folder; the terminal gets this one's.
        Invocation expected = c.terminal;
        std::replace(expected.args.begin(), expected.args.end(), stubs_.pathOf("gio"), stubs.pathOf("gio"));
        EXPECT_TRUE(RunProcessAndWait(credential, CREATE_NEW_CONSOLE, c.startup));
        const Records records = stubs.read();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0], expected);
        EXPECT_EQ(records[1], (Invocation{"gio", {"mount", "smb://dev1;service@dev1/"}}));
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
        {"net_unknown_form", [](StubPrograms&) {}, "net view \\\\dev1", EINVAL},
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
        for (auto start : {&StartProcess, &RunProcessAndWait}) {
            SetLastError(0);
            EXPECT_FALSE(start(c.commandLine, CREATE_NEW_CONSOLE, Profile()));
            EXPECT_EQ(GetLastError(), c.code);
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
        ASSERT_TRUE(StartProcess("telnet.exe 127.0.0.1", CREATE_NEW_CONSOLE, Profile()));
    EXPECT_EQ(stubs_.waitFor(2 * kStarts).size(), std::size_t(2 * kStarts));
    EXPECT_EQ(OwnChildren(), (std::vector<std::pair<int, char>>{}));  // no zombie, no child at all
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(ProcessTest, RunProcessAndWaitReturnsAfterTheProgramEnded) {
    // The stub records only after its pause, so the record shows it ran to its end.
    stubs_.setDelay("gio", std::chrono::milliseconds(300));
    ASSERT_TRUE(RunProcessAndWait("net use \"\\\\dev1\" * /user:dev1\\service /persistent:no",
                                  CREATE_NEW_CONSOLE, Profile()));
    EXPECT_EQ(stubs_.read(), terminalThen("gio", {"mount", "smb://dev1;service@dev1/"}));
    EXPECT_EQ(OwnChildren(), (std::vector<std::pair<int, char>>{}));

    // Its exit status is not what counts: it started.
    stubs_.clearLog();
    stubs_.setExitCode("gio", 2);
    EXPECT_TRUE(RunProcessAndWait("net use \"\\\\dev1\" /delete", 0, Profile()));
    EXPECT_EQ(stubs_.read(), (Records{{"gio", {"mount", "-u", "smb://dev1/"}}}));
}

TEST_F(ProcessTest, SystemCommandSearchesTheListingLineByLine) {
    const std::string listing =
        "Drive(0): Disk\n"
        "Mount(0): pub on dev10 -> smb://dev10/pub/\n"
        "Mount(1): home on board-7 -> smb://board-7/home/";  // last line without its newline
    const struct {
        const char* name;
        std::string text;
        int status;
    } cases[] = {
        {"name_inside_a_longer_name", "dev1", 0},
        {"whole_name", "dev10", 0},
        {"last_line_without_newline", "board-7", 0},
        {"other_letter_case", "DEV1", 1},
        {"not_listed", "dev2", 1},
        {"across_two_lines", "Disk\nMount", 1},
    };
    stubs_.setListing(listing);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        EXPECT_EQ(RunSystemCommand("net use | find \"" + c.text + "\""), c.status);
        EXPECT_EQ(stubs_.read(), (Records{{"gio", {"mount", "-l"}}}));
    }
    stubs_.setListing("");
    EXPECT_EQ(RunSystemCommand("net use | find \"dev1\""), 1);
}

TEST_F(ProcessTest, SystemCommandThatCannotRunIsNonZero) {
    EXPECT_NE(RunSystemCommand("net use"), 0);  // no filter
    EXPECT_NE(RunSystemCommand("net use | sort"), 0);
    stubs_.remove("gio");
    SetLastError(0);
    EXPECT_NE(RunSystemCommand("net use | find \"dev1\""), 0);
    EXPECT_EQ(GetLastError(), ENOENT);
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
        {"smb_user_with_blank_and_shell_text",
         "net use \"\\\\dev1\" * /user:dev1\\a b;$(touch " + marker + ") /persistent:no",
         {"gio", {"mount", "smb://dev1;a%20b%3B%24%28touch%20" + [&] {
              std::string enc;
              for (char ch : marker) enc += ch == '/' ? std::string("%2F") : std::string(1, ch);
              return enc;
          }() + "%29@dev1/"}}},
        {"smb_user_that_would_change_the_host", "net use \"\\\\dev1\" * /user:dev1\\u@evil/ /persistent:no",
         {"gio", {"mount", "smb://dev1;u%40evil%2F@dev1/"}}},
        {"sftp_user_that_would_change_the_host", "explorer.exe sftp://evil.example/x#@127.0.0.1",
         {"xdg-open", {"sftp://evil.example%2Fx%23@127.0.0.1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs_.clearLog();
        EXPECT_TRUE(StartProcess(c.commandLine, 0, Profile()));
        EXPECT_EQ(settled(1), Records{c.expected});
        EXPECT_FALSE(fs::exists(marker));
    }
}

}  // namespace
