#include "sessions/console_sessions.h"

#include "sessions/settings_table.h"
#include "sessions/target_user.h"
#include "session_test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The address, and a board's own login (empty: the target user).
using Action = sessions::Outcome (*)(std::uint32_t, const std::string&);

struct ActionInfo {
    const char* name;
    // Takes the address as one number with the first octet in the highest byte: 0xC0A80114 is
    // 192.168.1.20.
    Action run;
    const char* client;  // the stub that ends up started
    // True where the login is part of the arguments; with nothing stored, such an action must
    // leave the default login in the store.
    bool readsUser;
};

const ActionInfo kTelnet{"telnet", [](std::uint32_t address, const std::string&) { return sessions::RunTelnetAction(address); },
                         "telnet", false};
const ActionInfo kFtp{"ftp", [](std::uint32_t address, const std::string&) { return sessions::RunFtpAction(address); },
                      "xdg-open", false};
const ActionInfo kSftp{"sftp", sessions::RunSftpAction, "xdg-open", true};
const ActionInfo kSsh{"ssh", sessions::RunSshAction, "ssh", true};

// 79 euro signs: 237 bytes, which once pushed the address past a 254-character line.
#define EURO "\u20ac"
#define EUROS8 EURO EURO EURO EURO EURO EURO EURO EURO
const char* const kEuros79 =
    EUROS8 EUROS8 EUROS8 EUROS8 EUROS8 EUROS8 EUROS8 EUROS8 EUROS8 EURO EURO EURO EURO EURO EURO EURO;

// The same name as it must appear in an sftp URL: the three UTF-8 bytes of each sign are
// percent-encoded, so 237 bytes become 711 characters. The ssh case expects the name unencoded,
// since it is a plain argument there.
std::string EncodedEuros79() {
    std::string out;
    for (int i = 0; i < 79; ++i) out += "%E2%82%AC";
    return out;
}

struct StartCase {
    const char* name;
    ActionInfo action;
    std::uint32_t address;
    const char* storedUser;  // null: nothing stored beforehand
    std::vector<std::string> expectedArgs;
    std::string login = {};  // the board's own
};

const StartCase kStarts[] = {
    {"telnet_sample", kTelnet, 0xC0A80114, nullptr, {"192.168.1.20"}},
    {"telnet_lowest_nonzero", kTelnet, 0x00000001, nullptr, {"0.0.0.1"}},
    {"ftp_sample", kFtp, 0xC0A80114, nullptr, {"ftp://192.168.1.20"}},
    {"sftp_stored_user", kSftp, 0xC0A80114, "service", {"sftp://service@192.168.1.20"}},
    {"sftp_default_user", kSftp, 0x0A000001, nullptr, {"sftp://Qel@10.0.0.1"}},
    {"ssh_stored_user_longest_address", kSsh, 0xFFFFFFFF, "service", {"service@255.255.255.255"}},
    // The login and the address stay one argument: a blank cannot name another host.
    {"ssh_user_with_blank", kSsh, 0x7F000001, "evil.example x", {"evil.example x@127.0.0.1"}},
    // Nothing is cut: a long name still goes with the whole address.
    {"ssh_long_user", kSsh, 0x7F00007B, kEuros79, {std::string(kEuros79) + "@127.0.0.123"}},
    {"sftp_long_user", kSftp, 0x7F00007B, kEuros79,
     {"sftp://" + EncodedEuros79() + "@127.0.0.123"}},
    // A board's own login goes before the stored target user, and stores no default.
    {"ssh_board_login", kSsh, 0x7F000001, "service", {"root@127.0.0.1"}, "root"},
    {"sftp_board_login_nothing_stored", kSftp, 0x7F000001, nullptr, {"sftp://lab@127.0.0.1"}, "lab"},
};

class ConsoleSessionTest : public SessionTest, public testing::WithParamInterface<StartCase> {};

TEST_P(ConsoleSessionTest, StartsTheClientWithTheComposedArguments) {
    const StartCase& c = GetParam();
    if (c.storedUser) sessions::StoreTargetUser(c.storedUser);
    const sessions::Outcome outcome = c.action.run(c.address, c.login);

    const auto clients = only(stubs_.waitFor(c.action.client == std::string("xdg-open") ? 1 : 2),
                              c.action.client);
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0].args, c.expectedArgs);
    EXPECT_TRUE(outcome.Quiet());
    if (c.action.readsUser && !c.storedUser && c.login.empty()) {  // the default is stored before it is used
        EXPECT_EQ(QueryValue(sessions::settings::kTargetUser), "Qel");
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ConsoleSessionTest, testing::ValuesIn(kStarts),
                         [](const auto& row) { return std::string(row.param.name); });

struct FailureCase {
    const char* name;
    ActionInfo action;
    const char* missingClient;  // null: none
    std::string expectedMessage;
    // Null leaves the store without a login, so one that appears in the message is the default,
    // Qel. It stands last with a default value so that rows can leave it out.
    const char* storedUser = nullptr;
};

const FailureCase kFailures[] = {
    {"telnet_detailed", kTelnet, "telnet",
     "Opening telnet session failed! telnet 192.168.1.20 Error: 2 (no such program: install the "
     "telnet package)"},
    // The caption, then the command tried and the reason.
    {"ftp_missing_opener", kFtp, "xdg-open",
     "FTP-Connection failed! xdg-open ftp://192.168.1.20 Error: 2 (no such program: install the "
     "xdg-utils package)"},
    {"sftp_missing_opener", kSftp, "xdg-open",
     "SFTP-Connection failed! xdg-open sftp://Qel@192.168.1.20 Error: 2 (no such program: "
     "install the xdg-utils package)"},
    {"ssh_detailed_with_user", kSsh, "ssh",
     "Opening SSH session failed! ssh Qel@192.168.1.20 Error: 2 (no such program: install the "
     "openssh-client package)"},
    // A login that ssh would read as an option: nothing starts, and the message shows why.
    {"ssh_login_read_as_option", kSsh, nullptr,
     "Opening SSH session failed! ssh -oProxyCommand=x@192.168.1.20 Error: 22 (refused: an "
     "argument could change what the program does)",
     "-oProxyCommand=x"},
};

class ConsoleFailureTest : public SessionTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ConsoleFailureTest, FailedStartIsReportedOnce) {
    if (GetParam().missingClient) stubs_.remove(GetParam().missingClient);
    if (GetParam().storedUser) sessions::StoreTargetUser(GetParam().storedUser);
    EXPECT_EQ(GetParam().action.run(0xC0A80114, {}).failures,
              std::vector<std::string>{GetParam().expectedMessage});
    EXPECT_TRUE(settledRecords().empty());
}

INSTANTIATE_TEST_SUITE_P(Actions, ConsoleFailureTest, testing::ValuesIn(kFailures),
                         [](const auto& row) { return std::string(row.param.name); });

class NoAddressTest : public SessionTest, public testing::WithParamInterface<ActionInfo> {};

TEST_P(NoAddressTest, AddressZeroDoesNothingAtAll) {
    EXPECT_TRUE(GetParam().run(0, {}).Quiet());
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(storeUntouched());  // not even the user-name read
}

INSTANTIATE_TEST_SUITE_P(Actions, NoAddressTest, testing::Values(kTelnet, kFtp, kSftp, kSsh),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
