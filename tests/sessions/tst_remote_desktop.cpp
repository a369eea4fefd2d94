// The Remote Desk action through the real per-user store and a stand-in client: the hint
// stored before the client starts, what is refused, and the clean-up at exit.

#include "sessions/remote_desktop.h"

#include "sessions/invalid_host_notice.h"
#include "sessions/settings_table.h"
#include "sessions/target_user.h"
#include "invalid_idents.h"
#include "remote_desktop_fixture.h"
#include "session_test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST_F(RemoteDesktopTest, WritesHintThenStartsTheClient) {
    EXPECT_TRUE(rdp_.Run(dev1_).Quiet());

    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "dev1"), "dev1\\service");
    EXPECT_EQ(startedClients(1).size(), 1u);
    EXPECT_EQ(rdp_.HintHosts(), std::vector<std::string>{"dev1"});
}

TEST_F(RemoteDesktopTest, NothingWithoutAnAddress) {
    const discovery::DeviceRecord bad = RecordWithRawIdent("bad name");
    EXPECT_TRUE(rdp_.Run(AtAddress(dev1_, 0)).Quiet());
    EXPECT_TRUE(rdp_.Run(AtAddress(bad, 0)).Quiet());  // the address test comes before the name test
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(rdp_.HintHosts().empty());
}

// Checked before anything is read or stored: not even the user name is stored.
class InvalidIdentTest : public SessionTest, public testing::WithParamInterface<InvalidIdent> {};

TEST_P(InvalidIdentTest, RejectedWithNoticeAndNothingElse) {
    const discovery::DeviceRecord record = RecordWithRawIdent(GetParam().ident);
    sessions::RemoteDesktopSessions rdp;
    EXPECT_EQ(rdp.Run(record).failures, std::vector<std::string>{sessions::kInvalidHostNotice});
    EXPECT_TRUE(storeUntouched());
    EXPECT_TRUE(settledRecords().empty());
    EXPECT_TRUE(rdp.HintHosts().empty());
}

INSTANTIATE_TEST_SUITE_P(Idents, InvalidIdentTest, testing::ValuesIn(kInvalidIdents),
                         InvalidIdentName);

TEST_F(RemoteDesktopTest, TwoClicksThenExitDeleteTheKeyOnceSilently) {
    sessions::Outcome outcome = rdp_.Run(dev1_);
    sessions::StoreTargetUser("admin");
    outcome.Add(rdp_.Run(dev1_));
    EXPECT_EQ(startedClients(2).size(), 2u);
    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "dev1"), "dev1\\admin");
    EXPECT_EQ(rdp_.HintHosts(), (std::vector<std::string>{"dev1", "dev1"}));

    outcome.Add(rdp_.DeleteServerKeys());
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_TRUE(outcome.Quiet());
    EXPECT_EQ(rdp_.HintHosts().size(), 2u);  // the walk leaves the list alone
}

TEST_F(RemoteDesktopTest, KeyThatPredatesTheRunKeepsItsOtherValues) {
    WriteValue(kDev1Key, "ScreenSize", "2");
    const discovery::DeviceRecord upper = MakeRecord("DEV1");  // the same key, named otherwise
    sessions::Outcome outcome = rdp_.Run(dev1_);
    outcome.Add(rdp_.Run(upper));
    ASSERT_EQ(startedClients(2).size(), 2u);
    outcome.Add(rdp_.DeleteServerKeys());

    EXPECT_EQ(QueryValue(kDev1Key, "ScreenSize"), "2");
    EXPECT_FALSE(QueryValue(sessions::settings::kUsernameHint, "dev1"));
    EXPECT_TRUE(outcome.Quiet());
}

// Another server's section in the same file stays when one server's section goes.
TEST_F(RemoteDesktopTest, ExitRemovesOnlyTheRunsServers) {
    WriteValue(sessions::settings::kUsernameHint, "other\\x", "other");
    rdp_.Run(dev1_);
    ASSERT_EQ(startedClients(1).size(), 1u);
    rdp_.DeleteServerKeys();
    EXPECT_FALSE(KeyExists(kDev1Key));
    EXPECT_EQ(QueryValue(sessions::settings::kUsernameHint, "other"), "other\\x");
}

}  // namespace
