// The command a board's copy menu puts on the clipboard: ssh for ARM64, telnet otherwise,
// with the login quoted only where a shell would split or expand it.
#include "ui/connect_command.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ConnectCommand, FollowsTheFirstActionAndQuotesForTheShell) {
    const struct {
        const char* name;
        const char* info;
        std::uint32_t address;
        const char* user;
        const char* command;
    } cases[] = {
        {"arm64_board", "ARM64", 0xC0A80114, "Qel", "ssh Qel@192.168.1.20"},
        {"other_board", "Cortex-M4", 0xC0A80114, "Qel", "telnet 192.168.1.20"},
        {"lower_case_arm64_is_other", "arm64", 0x0A000001, "Qel", "telnet 10.0.0.1"},
        {"longest_address", "ARM64", 0xFFFFFFFF, "root", "ssh root@255.255.255.255"},
        {"dotted_login_stays_plain", "ARM64", 0x7F000001, "first.last-2", "ssh first.last-2@127.0.0.1"},
        // A blank would split the word and $ would expand: single quotes keep the login whole.
        {"login_with_a_blank", "ARM64", 0x7F000001, "my user", "ssh 'my user@127.0.0.1'"},
        {"login_with_a_dollar", "ARM64", 0x7F000001, "$HOME", "ssh '$HOME@127.0.0.1'"},
        {"login_with_a_quote", "ARM64", 0x7F000001, "o'neil", "ssh 'o'\\''neil@127.0.0.1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        discovery::DeviceRecord record{};
        record.ipAddress = c.address;
        std::strcpy(record.deviceInfo, c.info);
        EXPECT_EQ(ui::ConnectCommand(record, c.user), c.command);
    }
}

}  // namespace
