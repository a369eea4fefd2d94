// Client starts: the process starts' contract (contract/process_contract.h), and real starts
// of stub clients (built beside this test under the clients' names) that write down the
// command line they got. The Windows rows of the client table and their refusals are checked
// in tests/sessions/tst_client_table.cpp.

#include "platform/command_text.h"
#include "platform/error_codes.h"
#include "platform/process.h"
#include "platform/win32/smb_connections_win32.h"
#include "sessions/client_start.h"

#include "platform/contract/process_contract.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sessions::ClientKind;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stubs find their log through the environment, which the started programs inherit.
class StubClients : public testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        log_ = std::string(folder) + "tarnlight-stub-" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(log_.c_str());
        SetEnvironmentVariableA("TARNLIGHT_STUB_LOG", log_.c_str());
    }
    void TearDown() override { DeleteFileA(log_.c_str()); }

    std::string log_;
};

// The contract with the stubs beside this test, their log in the temporary folder.
struct StubLog {
    void SetUp() {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        log = std::string(folder) + "tarnlight-contract-" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(log.c_str());
        SetEnvironmentVariableA("TARNLIGHT_STUB_LOG", log.c_str());
    }
    void TearDown() { DeleteFileA(log.c_str()); }
    bool AnyRan() const { return !ReadFile(log).empty(); }
    bool WaitForARun() const {
        for (int i = 0; i < 200 && !AnyRan(); ++i) Sleep(25);
        return AnyRan();
    }
    static platform::StartReport StartClient(const sessions::ClientStart& start) {
        return sessions::StartClient(start);
    }

    std::string log;
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ProcessContract, StubLog);

namespace {

std::string Line(const std::string& text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// The launch profile reaches the client: shown (5) at 500,100 (flags 5); the credential
// console also with its size (flags 7) and title. The stub named net.exe stands in for the
// system's, found first beside this test.
TEST_F(StubClients, StartsCarryTheCommandLineAndTheLaunchProfile) {
    const platform::ConsoleWindow profile{true, "", std::nullopt, platform::ScreenPosition{500, 100}};
    platform::ConsoleWindow credentials = profile;
    credentials.size = platform::ConsoleSize{50, 15};
    credentials.title = "Enter password for dev1\\Qel";
    const struct {
        ClientKind kind;
        const char* host;
        platform::ConsoleWindow console;
        const char* line;
        const char* window;
        const char* title;
    } cases[] = {
        {ClientKind::Telnet, "127.0.0.1", profile, "telnet.exe 127.0.0.1", "flags=5 x=500 y=100 show=5", nullptr},
        {ClientKind::Ssh, "127.0.0.1", profile, "ssh.exe Qel@127.0.0.1", "flags=5 x=500 y=100 show=5", nullptr},
        {ClientKind::SmbCredentials, "dev1", credentials,
         "net use \"\\\\dev1\" * /user:dev1\\Qel /persistent:no", "flags=7 x=500 y=100 show=5 size=50x15",
         "Enter password for dev1\\Qel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        DeleteFileA(log_.c_str());
        const platform::StartReport report =
            sessions::StartClient({c.kind, c.host, "Qel", c.console, true, {}});
        ASSERT_TRUE(report.started()) << report.error() << " " << report.reason;
        EXPECT_EQ(report.command, c.line);
        EXPECT_EQ(report.exitStatus, 0);
        const std::string logged = ReadFile(log_);
        EXPECT_EQ(Line(logged, 0), c.line);
        EXPECT_EQ(Line(logged, 1), c.window);
        if (c.title != nullptr) {
            EXPECT_EQ(Line(logged, 2), c.title);
        }
    }
}

TEST_F(StubClients, CleanUpStartsWithoutWaiting) {
    sessions::ClientStart start{ClientKind::SmbCleanUp, "dev1", "Qel", {}, false, {}};
    start.console.position = platform::ScreenPosition{500, 100};
    const platform::StartReport report = sessions::StartClient(start);
    ASSERT_TRUE(report.started());
    EXPECT_EQ(report.command, "net use \"\\\\dev1\" /delete");
    for (int i = 0; i < 200 && ReadFile(log_).empty(); ++i) Sleep(25);
    EXPECT_EQ(Line(ReadFile(log_), 0), report.command);
}

// The connection test finds the host's own connections only: "dev1" is not "dev10".
struct ConnectionCase {
    const char* name;
    std::vector<std::string> remoteNames;
    bool connected;  // to dev1
};

const ConnectionCase kConnections[] = {
    {"server", {"\\\\dev1"}, true},
    {"share", {"\\\\dev1\\data"}, true},
    {"among_others", {"\\\\dev10", "\\\\dev1\\IPC$"}, true},
    {"longer_host", {"\\\\dev10", "\\\\dev10\\data"}, false},
    {"host_ends_the_same", {"\\\\xdev1"}, false},
    {"host_as_share", {"\\\\board\\dev1"}, false},
    {"other_letter_case", {"\\\\DEV1"}, false},
    {"none", {}, false},
};

class Connections : public testing::TestWithParam<ConnectionCase> {};

TEST_P(Connections, MatchTheHostExactly) {
    const ConnectionCase& c = GetParam();
    EXPECT_EQ(platform::ConnectsToHost(c.remoteNames, "dev1"), c.connected);
}

INSTANTIATE_TEST_SUITE_P(RemoteNames, Connections, testing::ValuesIn(kConnections),
                         [](const auto& row) { return std::string(row.param.name); });

// Asked of the system, where this test holds no connection: nothing runs, and the answer is
// "not connected".
TEST(ConnectionTest, AsksTheSystemAndFindsNone) {
    const platform::StartReport report =
        sessions::StartClient({ClientKind::SmbConnectionTest, "dev1", "Qel", {}, true});
    ASSERT_TRUE(report.started()) << report.error() << " " << report.reason;
    EXPECT_EQ(report.command, "net use");
    EXPECT_EQ(report.exitStatus, 1);
}

TEST(CommandText, QuotesOnlyWhatTheCommandPromptWouldSplit) {
    EXPECT_EQ(platform::CommandText({"telnet.exe", "127.0.0.1"}), "telnet.exe 127.0.0.1");
    EXPECT_EQ(platform::CommandText({"net", "use", "\\\\dev 1\\", ""}),
              "net use \"\\\\dev 1\\\\\" \"\"");
    EXPECT_EQ(platform::CommandText({"find", "say \"hi\""}), "find \"say \\\"hi\\\"\"");
}

// A program of the user's own gets each word as given, once the C runtime has split its
// command line: blanks, quotation marks with backslashes before them, trailing backslashes,
// an empty word, and signs that only the command interpreter would read. The recording stub
// (mstsc.exe beside this test) writes down the words it got.
TEST_F(StubClients, UsersProgramGetsEachWordAsGiven) {
    const std::vector<std::string> words{"two words", "", "a\\\"b", "tail\\", "C:\\dir with blank\\",
                                         "&calc", "100%", "x\"y z", "-x"};
    const platform::StartReport report = platform::StartProgram({"mstsc", words, true, "mine"});
    ASSERT_TRUE(report.started()) << report.error() << " " << report.reason;
    std::string expected = "mstsc";
    for (const std::string& word : words) expected += '\x1f' + word;
    expected += "\x1e\n";
    for (int i = 0; i < 200 && ReadFile(log_).empty(); ++i) Sleep(25);
    EXPECT_EQ(ReadFile(log_), expected);
}

// Refused before anything runs: what no command line can carry, and batch files, whose
// arguments the command interpreter would read.
TEST_F(StubClients, UsersProgramRefusals) {
    const struct {
        const char* name;
        platform::ProgramStart start;
    } cases[] = {
        {"no_program", {"", {"x"}, false, {}}},
        {"batch_file", {"tool.BAT", {"x"}, false, {}}},
        {"command_file", {"C:\\tools\\run.cmd", {}, false, {}}},
        {"quote_in_program", {"mst\"sc", {}, false, {}}},
        {"zero_byte", {"mstsc", {std::string("a\0b", 3)}, false, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::StartReport report = platform::StartProgram(c.start);
        EXPECT_EQ(report.error(), platform::errors::kInvalidArgument);
        EXPECT_FALSE(report.reason.empty());
    }
    Sleep(200);
    EXPECT_TRUE(ReadFile(log_).empty());
}

// A client that is not there names what to add, when the start knows it.
TEST(MissingProgram, SaysWhatToAdd) {
    const struct {
        const char* name;
        const char* hint;
        const char* reason;
    } cases[] = {
        {"with_hint", "the optional feature \"X Client\" (Settings > Apps > Optional features)",
         "no such program: no-such-client.exe; add the optional feature \"X Client\" (Settings > Apps > "
         "Optional features)"},
        {"without_hint", "", "no such program: no-such-client.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ProgramStart start{"no-such-client.exe", {"127.0.0.1"}, true, {}};
        start.installHint = c.hint;
        const platform::StartReport report = platform::StartProgram(start);
        EXPECT_EQ(report.error(), platform::errors::kNotFound);
        EXPECT_EQ(report.reason, c.reason);
    }
}

}  // namespace
