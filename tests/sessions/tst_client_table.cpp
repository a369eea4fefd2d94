// The client table's Windows rows, checked here as plain data (the rows are built on every
// system): each client's program and arguments, which are shown quoted, and the values only
// Windows refuses, and the Windows features named for the clients a bare Windows may lack. The Linux rows are checked by starting them (tst_client_start_posix.cpp);
// the exact Windows command lines by starting stubs under Wine (tests/win32).

#include "platform/error_codes.h"
#include "sessions/client_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sessions::ClientKind;

struct RowCase {
    const char* name;
    ClientKind kind;
    const char* host;
    const char* user;
    const char* program;
    std::vector<std::string> arguments;
    std::vector<std::size_t> quoted;
    const char* hint;
};

const char* const kTelnetFeature =
    "the Windows feature \"Telnet Client\" (Control Panel > Programs > Turn Windows features on or off)";
const char* const kSshFeature = "the optional feature \"OpenSSH Client\" (Settings > Apps > Optional features)";

const RowCase kWindowsRows[] = {
    {"telnet", ClientKind::Telnet, "192.168.1.20", "", "telnet.exe", {"192.168.1.20"}, {}, kTelnetFeature},
    {"ssh", ClientKind::Ssh, "192.168.1.20", "Qel", "ssh.exe", {"Qel@192.168.1.20"}, {}, kSshFeature},
    {"ftp", ClientKind::FtpLocation, "192.168.1.20", "", "explorer.exe", {"ftp://192.168.1.20"}, {}, ""},
    {"sftp", ClientKind::SftpLocation, "192.168.1.20", "Qel", "explorer.exe", {"sftp://Qel@192.168.1.20"}, {}, ""},
    {"smb_location", ClientKind::SmbLocation, "dev1", "Qel", "explorer.exe", {"\\\\dev1"}, {}, ""},
    // The client takes the user from its own stored hint, not from the line.
    {"remote_desktop", ClientKind::RemoteDesktop, "dev1", "Qel", "mstsc.exe", {"/v:dev1"}, {}, ""},
    // net use "\\dev1" * /user:dev1\Qel /persistent:no
    {"smb_credentials", ClientKind::SmbCredentials, "dev1", "Qel", "net",
     {"use", "\\\\dev1", "*", "/user:dev1\\Qel", "/persistent:no"}, {1}, ""},
    // Answered by the system's list of connections: no program.
    {"smb_test", ClientKind::SmbConnectionTest, "dev1", "Qel", "", {}, {}, ""},
    // net use "\\dev1" /delete
    {"smb_clean_up", ClientKind::SmbCleanUp, "dev1", "Qel", "net", {"use", "\\\\dev1", "/delete"}, {1}, ""},
};

class WindowsRows : public testing::TestWithParam<RowCase> {};

TEST_P(WindowsRows, AreTheClientsOwn) {
    const RowCase& c = GetParam();
    sessions::ClientProgram client;
    ASSERT_TRUE(sessions::WindowsClientProgram({c.kind, c.host, c.user, {}, false, {}}, &client).ok());
    EXPECT_EQ(client.program, c.program);
    EXPECT_EQ(client.arguments, c.arguments);
    EXPECT_EQ(client.quotedArguments, c.quoted);
    EXPECT_EQ(client.installHint, c.hint);
}

INSTANTIATE_TEST_SUITE_P(Clients, WindowsRows, testing::ValuesIn(kWindowsRows),
                         [](const auto& row) { return std::string(row.param.name); });

struct RefusedCase {
    const char* name;
    ClientKind kind;
    std::string host;
    const char* user;
};

const RefusedCase kWindowsRefused[] = {
    {"host_as_switch", ClientKind::RemoteDesktop, "/admin", ""},
    {"blank_splits_line", ClientKind::SmbCredentials, "dev1", "Qel /savecred"},
    {"quote_ends_argument", ClientKind::SmbCleanUp, "dev1\" & calc & \"", ""},
    {"pipe_in_host", ClientKind::SmbConnectionTest, "dev1|calc", ""},
    {"at_moves_host", ClientKind::SftpLocation, "evil.example", "Qel@127.0.0.1"},
    // Longer than the program's command-line buffer: it would start cut short.
    {"cut_short", ClientKind::Telnet, std::string(250, 'a'), ""},
};

class WindowsRefusals : public testing::TestWithParam<RefusedCase> {};

TEST_P(WindowsRefusals, NameNoStart) {
    const RefusedCase& c = GetParam();
    sessions::ClientProgram client;
    EXPECT_EQ(sessions::WindowsClientProgram({c.kind, c.host, c.user, {}, false, {}}, &client).error(),
              platform::errors::kInvalidArgument);
}

INSTANTIATE_TEST_SUITE_P(Values, WindowsRefusals, testing::ValuesIn(kWindowsRefused),
                         [](const auto& row) { return std::string(row.param.name); });

// The target-user dialog refuses what the SSH row of each system refuses, as it is typed, and
// says why; an empty name stands for the default.
struct UserCase {
    const char* name;
    std::string user;
    bool linuxTakes;
    bool windowsTakes;
};

const UserCase kUsers[] = {
    {"plain", "alice", true, true},
    {"empty_is_the_default", "", true, true},
    {"domain_and_dot", "lab.user_1", true, true},
    {"option_injection", "-oProxyCommand=x", false, false},
    {"dash_inside", "a-b", true, true},
    {"slash_first", "/savecred", true, false},
    {"blank", "Qel admin", true, false},
    {"quote", "a\"b", true, false},
    {"ampersand", "a&calc", true, false},
    {"zero_byte", std::string("a\0b", 3), false, false},
};

class TargetUsers : public testing::TestWithParam<UserCase> {};

TEST_P(TargetUsers, AreRefusedByTheSshRowsRule) {
    const UserCase& c = GetParam();
    EXPECT_EQ(sessions::LinuxUserRefusal(c.user).empty(), c.linuxTakes);
    EXPECT_EQ(sessions::WindowsUserRefusal(c.user).empty(), c.windowsTakes);
    if (c.user.empty()) return;  // the default is stored instead
    sessions::ClientProgram client;
    const sessions::ClientStart ssh{ClientKind::Ssh, "10.0.0.1", c.user, {}, false, {}};
    EXPECT_EQ(sessions::LinuxClientProgram(ssh, &client).ok(), c.linuxTakes);
    EXPECT_EQ(sessions::WindowsClientProgram(ssh, &client).ok(), c.windowsTakes);
}

INSTANTIATE_TEST_SUITE_P(Names, TargetUsers, testing::ValuesIn(kUsers),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
